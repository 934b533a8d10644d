// Art kit characters: the people, creatures and monster kinds of the game, each
// with a look of its own, drawn in the art kit's palette and poses.
//
// What a caller must know:
// - A figure is asked for by name. resolve_figure() also takes what the tables
//   and scenes hold: a skeletal path ("sprite/drogon/npc/npc_alis/alis_ske.json"),
//   a portrait picture ("sprite/ui/banshenxiang/alis.png") or a story kind
//   ("npc_heitu"); it returns "" when nothing fits, so callers can say so.
// - The player in a suit is "player_suit<N>" ("player" is the first suit).
// - Emotes (cast, dizzy, surprise...) are drawn over any figure's pose.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/art_kit.h"

namespace engine::art {

enum class Emote {
    None,
    Cast,
    Dizzy,
    Happy,
    Surprise,
    Question,
    Angry,
    Defend,
    Appear,
    Vanish,
    Charge,
    Sleep,
};

// "shifa", "yun", "kaixin", "jingtan", "bq_wenhao", "chuxian", "xiaoshi"...;
// None for plain poses and unknown names.
Emote emote_from_animation(std::string_view animation);

// Every character name the kit draws beyond the fixed Figure set.
const std::vector<std::string>& character_names();

// The name the kit draws `name_or_path` by (a Figure name or a character name);
// "" when none fits.
std::string resolve_figure(std::string_view name_or_path);

// Draws a figure or character by name (resolved as above), feet at `feet`.
// False, drawing nothing, when the name resolves to nothing.
bool draw_named_figure(Canvas& canvas, std::string_view name, Vec2 feet, const FigureState& state,
                       Emote emote = Emote::None);

// Head and shoulders of the named figure filling `box` (local space), facing
// left or right: the dialogue box's portraits. False when the name is unknown.
bool draw_portrait(Canvas& canvas, std::string_view name, Rect2 box, bool facing_left,
                   double time_s = 0.0);

}  // namespace engine::art

// UI_award_tianfu: the new card popup. Shows a card just given (always at level
// 0), counts it for the "猎人知识" achievement and, when closed, hands control
// on: to the running cutscene, to the player, or to the region handbook page
// whose award screen it sits in.
// Started by: PlayerShuju's award_tianfu_tishi (a chest, a quest reward, an
// other-world stage reward; a child of MainUi) and the region handbook page's
// card milestone (its own child). Scene "scenes/UI/xiaogongneng/UI_award_tianfu".
// Writes: ArchiveShuju (kapai_count), PlayerShuju (caozuo), the player's state,
// the cutscene's jindu. It grants nothing: the giver has entered the card.
//
// What a caller must know:
// - `id` is set before the popup enters. Only the close button acts, and only
//   between the end of the appear animation and its first press; keyboard and
//   controller confirm press it (it takes the focus).
// - Several may be open at once; each counts and hands on once.
#pragma once

#include <string>

#include "engine/core/task.h"
#include "engine/render/canvas_layer.h"
#include "game/level/play_hold.h"

namespace engine {
class AnimationPlayer;
class Button;
class Control;
class Label;
class SkeletonPlayer;
}  // namespace engine

namespace game::handbook {
class kapai_art;
class kapai_sparkle;
}  // namespace game::handbook

namespace game {

class UI_award_tianfu : public engine::CanvasLayer {
public:
    static constexpr const char* scene_path = "scenes/UI/xiaogongneng/UI_award_tianfu";
    static constexpr const char* sound_open = "audio/UI/level_kapai.mp3";
    static constexpr const char* sound_close = "audio/UI/small_map.mp3";

    UI_award_tianfu();
    std::string kind() const override { return "UI_award_tianfu"; }
    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

    int id = 0;
    bool caozuo = false;

    void _on_btn_close_pressed();

    engine::Control* obj_kapai = nullptr;
    handbook::kapai_art* icon_art = nullptr;
    engine::SkeletonPlayer* dragon = nullptr;
    engine::Label* text_name = nullptr;
    engine::Label* text_lv = nullptr;
    engine::Button* btn_close = nullptr;
    handbook::kapai_sparkle* flash = nullptr;
    engine::AnimationPlayer* animation = nullptr;

private:
    PlayHold hold_;  // play, unless an award screen under it holds it
    void fill();
    engine::Task<void> appear();
    engine::Task<void> close();
};

}  // namespace game

// picture_icons: what the art kit draws for each picture the tables and scenes
// name (item, key, card, suit, spirit, achievement, quest, map and effect
// pictures), since none of them ships as a file.
// Started by: App at start-up (install_picture_icons). Writes: the engine's
// picture-art book.
//
// What a caller must know:
// - icon_look_of answers nullopt for a path it does not know; that path keeps
//   the placeholder and its "not found" line, so a typo in a table still shows.
#pragma once

#include <optional>
#include <string>

#include "engine/render/art_kit_icons.h"

namespace game {

std::optional<engine::art::IconLook> icon_look_of(const std::string& path);
void install_picture_icons();

}  // namespace game

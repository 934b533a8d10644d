// sound_kit_paths: which sound of the sound kit plays for each sound path the
// game uses, so that the game is heard with no sound file shipped. A file put at
// the path later wins over the kit.
// Started by: App, which installs kit_sound_for as the audio service's lookup.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/sound_kit.h"

namespace game {

// Every path the game plays, with its kit sound.
const std::vector<std::pair<std::string, engine::sound::KitSound>>& kit_sound_paths();
std::optional<engine::sound::KitSound> kit_sound_for(const std::string& path);

}  // namespace game

// state_singletons: start-up of the game state. One call adds PlayerShuju,
// JsonShuju, ArchiveShuju, Quest and UiLoading to the tree as singletons and
// registers the scenes they provide; the tables and the save record load in it,
// and the record is handed out one idle frame later.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/io/files.h"

namespace game {

// Call once, before the first scene starts. `files` must outlive the tree.
void install_state_singletons(engine::SceneTree& tree, const engine::Files& files);

// The state sections of the headless dump, in order: "PlayerShuju", "save_data",
// "ArchiveShuju", "Quest", "UiLoading". Each reads the singleton when called.
using StateDumpSection = std::pair<std::string, std::function<nlohmann::ordered_json()>>;
std::vector<StateDumpSection> state_dump_sections(engine::SceneTree& tree);

}  // namespace game

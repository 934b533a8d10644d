// register_doors: the door kinds of the level maps (grid kinds "Door_white",
// "Door_white_tree", "door_jiguan", "jiguan_doorkey") and the scene the level
// driver builds mechanism-layer doors from (a white Door_white).
#pragma once

namespace engine {
class SceneTree;
}

namespace game {

class App;

void register_doors(App& app);
// The same kinds and scene on a bare tree (tests); grid kinds are the caller's.
void register_doors_kinds(engine::SceneTree& tree);

}  // namespace game

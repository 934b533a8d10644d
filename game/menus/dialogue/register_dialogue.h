// register_dialogue: the scenes of the dialogue box, its choice menus and the
// notices and toasts, under the paths their callers open.
#pragma once

namespace engine {
class SceneRegistry;
}

namespace game {

class App;

void register_dialogue(App& app);
// The same on a bare registry (tests with an in-process tree).
void register_dialogue(engine::SceneRegistry& registry);

}  // namespace game

// register_screens: the title, the opening, the save dialog, the death screen,
// the options panel and the exit confirmation, registered under the paths the
// game opens them by.
#pragma once

namespace engine {
class SceneTree;
}

namespace game {

class App;

// Scenes and singletons on the app's tree, with the app's window for the options.
void register_screens(App& app);
// The same on a bare tree (tests): no window behind the options.
void register_screen_scenes(engine::SceneTree& tree);

}  // namespace game

// register_archive: the scenes of the achievements page (the page, its entry),
// of the achievement shop (the shop, its good button) and of the memory book
// (the page, its two books, the award card), by the paths the total menu, the
// function menu and the memory cutscenes open them under; and the hold-to-skip
// control as the kind "Ctl_esc".
#pragma once

namespace engine {
class SceneRegistry;
}

namespace game {

class App;

void register_archive(App& app);
// The same on a bare registry (tests).
void register_archive_scenes(engine::SceneRegistry& registry);

}  // namespace game

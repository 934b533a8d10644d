// register_pickups: the save point, the chest and the pick-up as level object
// kinds ("jiguan_save", "jiguan_baoxiang", "screen_item", all standing on a cell
// centre) and the scene of a pick-up dropped at run time.
#pragma once

namespace engine {
class SceneRegistry;
class TiledLoader;
}  // namespace engine

namespace game {

class App;

void register_pickups(App& app);
// The same on a bare registry and loader (tests).
void register_pickups_kinds(engine::SceneRegistry& registry, engine::TiledLoader* tiled);

}  // namespace game

// register_pickups: the save point and the chest as level object kinds
// ("jiguan_save", "jiguan_baoxiang", both standing on a cell centre).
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

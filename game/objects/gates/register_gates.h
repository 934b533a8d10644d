// register_gates: the story gate, the story trigger, the time barrier, the vines
// and the water-spirit orb, as kinds a level map places on a cell.
#pragma once

namespace engine {
class SceneRegistry;
class TiledLoader;
}  // namespace engine

namespace game {

class App;

// Kinds jinzhi_juqing, movie_obj, time_pingzhang, time_shuteng and
// jiguan_oneway; each stands on its cell's centre.
void register_gates(App& app);
// The same on a bare registry and loader (tests with an in-process tree).
void register_gates(engine::SceneRegistry& registry, engine::TiledLoader* tiled);

}  // namespace game

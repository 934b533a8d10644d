// register_switches: the colour switches and the plates as kinds of the level
// maps (grid kinds: they stand on a cell centre): Jiguan_redblue,
// Jiguan_yellowgreen, jiguan_caita, jiguan_caita_time.
#pragma once

namespace engine {
class SceneRegistry;
class TiledLoader;
}  // namespace engine

namespace game {

class App;

void register_switches(App& app);
// The same on a bare registry and loader (tests with an in-process tree).
void register_switches(engine::SceneRegistry& registry, engine::TiledLoader& tiled);

}  // namespace game

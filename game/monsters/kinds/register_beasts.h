// register_beasts: the monster kinds that extend the monster base (pangolin,
// unicorn, wildcat) and the snake altar as grid kinds of the level maps, the
// archer statue as a kind placed on its cell's top corner, and the warning
// tile's scene.
#pragma once

namespace engine {
class SceneRegistry;
class TiledLoader;
}  // namespace engine

namespace game {

class App;

void register_beasts(App& app);
// The same on a bare registry and loader (tests with an in-process tree).
void register_beasts(engine::SceneRegistry& registry, engine::TiledLoader* tiled);

}  // namespace game

// kinds_reference: the kinds a level map may place, as a Markdown table of each
// kind's own values and their defaults (`jiyi --list-kinds`, docs/kinds.md).
#pragma once

#include <string>
#include <vector>

namespace engine {
class SceneRegistry;
class TiledLoader;
}  // namespace engine

namespace game {

// Interface controls and the kinds in `skip` (the engine's own) are left out.
std::string kinds_reference(const engine::SceneRegistry& registry, const engine::TiledLoader& tiled,
                            const std::vector<std::string>& skip);

}  // namespace game

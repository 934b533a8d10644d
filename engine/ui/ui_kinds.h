// Registers the interface controls as node kinds ("Button", "Label", ...) so that
// scenes built from data can name them.
#pragma once

namespace engine {

class SceneRegistry;
void register_ui_kinds(SceneRegistry& registry);

}  // namespace engine

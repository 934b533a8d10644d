/*
 * Fills the registry with one factory per control type, each filed under the name that the type's
 * own kind() returns.
 */
#include "engine/ui/ui_kinds.h"

#include <memory>

#include "engine/core/scene_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/containers.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"

namespace engine {

namespace {
template <class T>
void add(SceneRegistry& r) {
    // T is built once just to read its name, so it needs a default constructor; the stored lambda
    // builds a new node per call.
    r.register_kind(T().kind(), [] { return std::make_unique<T>(); });
}
}  // namespace

void register_ui_kinds(SceneRegistry& registry) {
    add<Control>(registry);
    add<Label>(registry);
    add<RichTextLabel>(registry);
    add<Button>(registry);
    add<TextureRect>(registry);
    add<ProgressBar>(registry);
    add<ColorRect>(registry);
    add<Panel>(registry);
    add<HBoxContainer>(registry);
    add<VBoxContainer>(registry);
    add<GridContainer>(registry);
    add<MarginContainer>(registry);
    add<ScrollContainer>(registry);
}

}  // namespace engine

/*
 * Builds a one-line card on a layer of its own, fades it in and out with a tween and then frees
 * it. show_corner_notice clears earlier notices, which it finds by group, before it adds the new
 * one; ready starts the tween once the layer is in the tree.
 */
#include "game/level/corner_notice.h"

#include "engine/anim/tween.h"
#include "engine/core/scene_tree.h"
#include "game/state/scene_links.h"
#include "game/ui/screen_kit.h"

namespace game {

namespace {
constexpr double kWidth = 880, kHeight = 56, kTop = 84;
}

corner_notice::corner_notice(const std::string& s) : CanvasLayer(kind_name) {
    layer = 80;  // above the HUD and the dialogs it follows
    auto* panel = screens::card(*this, "panel", {{(1280 - kWidth) / 2, kTop}, {kWidth, kHeight}});
    panel->mouse_filter = engine::MouseFilter::Ignore;
    label = screens::text(*panel, "label", s, {{16, 0}, {kWidth - 32, kHeight}}, 22);
    label->style.color = screens::kCream;
    label->mouse_filter = engine::MouseFilter::Ignore;
    panel->modulate.a = 0.0f;
}

// The steps run in turn: 0.15 s in, 1.8 s shown, 0.35 s out, so the notice frees itself after
// about 2.3 s.
void corner_notice::ready() {
    auto* panel = get_node("panel");
    auto tw = engine::create_tween(this);
    tw->tween_property(panel, "modulate:a", 1.0, 0.15);
    tw->tween_interval(show_s);
    tw->tween_property(panel, "modulate:a", 0.0, fade_s);
    tw->tween_callback([this] { queue_free(); });
}

corner_notice* show_corner_notice(engine::SceneTree& tree, const std::string& text) {
    for (engine::Node* old : tree.get_nodes_in_group(corner_notice::kind_name)) old->queue_free();
    auto notice = std::make_unique<corner_notice>(text);
    notice->add_to_group(corner_notice::kind_name);
    return static_cast<corner_notice*>(add_to_running_scene(tree, std::move(notice)));
}

}  // namespace game

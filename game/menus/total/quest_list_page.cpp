/*
 * Builds an empty-text label and a scrolling grid over the same area, and fill() shows one or the
 * other. Entries are created by scene path and receive only their `id`, so the page needs to know
 * nothing else about them.
 */
#include "game/menus/total/quest_list_page.h"

#include "engine/core/scene_tree.h"
#include "game/menus/total/total_look.h"
#include "game/state/scene_links.h"

namespace game {

using engine::Rect2;

quest_list_page::quest_list_page(std::string name, const std::string& empty_text, int columns)
    : Control(std::move(name)) {
    size = {1100, 400};
    mouse_filter = engine::MouseFilter::Ignore;
    obj_empty = total_look::label(this, "obj_empty", empty_text, Rect2{{0, 120}, {1100, 80}}, 30,
                                  engine::HAlign::Center);
    obj_empty->style.color = total_look::dim;
    obj_list = total_look::placed(add_new_child<engine::ScrollContainer>("obj_list"),
                                  Rect2{{0, 0}, {1100, 400}});
    obj_grid = obj_list->add_new_child<engine::GridContainer>("obj_grid");
    obj_grid->columns = columns;
    obj_grid->h_separation = 16;
    obj_grid->v_separation = 14;
    obj_grid->mouse_filter = engine::MouseFilter::Ignore;
}

void quest_list_page::fill(const std::string& entry_scene, const std::vector<int>& ids) {
    // Done before the tree check, so the right half shows even on a page outside a tree.
    obj_empty->set_visible(ids.empty());
    obj_list->set_visible(!ids.empty());
    if (!tree()) return;
    engine::Control* first = nullptr;
    for (int id : ids) {
        auto entry = instance_scene(*tree(), entry_scene);
        // Every id uses the same scene, so if one cannot be made the rest are not tried.
        if (!entry) break;
        entry->set_property("id", engine::Value(id));
        auto* added = dynamic_cast<engine::Control*>(obj_grid->add_child(std::move(entry)));
        if (!first) first = added;
    }
    // Focus waits until all entries are in the grid.
    if (first) first->grab_focus();
}

}  // namespace game

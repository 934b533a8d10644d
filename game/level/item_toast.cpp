/*
 * Shows a toast at once in an idle column, or starts a timed task on the column that shows it
 * later.
 */
#include "game/level/item_toast.h"

#include "engine/core/scene_tree.h"
#include "engine/core/task.h"
#include "game/state/scene_links.h"

namespace game {

namespace {

void show_item_toast(engine::Node2D& column, const std::string& icon, int number) {
    engine::SceneTree* t = column.tree();
    if (!t) return;
    auto toast = instance_scene(*t, item_toast_scene);
    if (!toast) return;  // the registry names the missing scene once
    toast->set_property("icon", engine::Value(icon));
    toast->set_property("number", engine::Value(number));
    column.add_child(std::move(toast));
}

}  // namespace

void add_item_toast(engine::Node2D& column, const std::string& icon, int number) {
    bool busy = false;
    // A toast already queued for deletion does not count, so a column holding just such toasts
    // takes the new one at once.
    for (engine::Node* n : column.children()) busy = busy || !n->is_queued_for_deletion();
    if (!busy) {
        show_item_toast(column, icon, number);
        return;
    }
    // The values go in as parameters, not captures: a coroutine copies its parameters into its
    // frame, while captures would end with the lambda before the wait is over.
    column.tasks.start(
        [](engine::Node2D* col, std::string later_icon, int n) -> engine::Task<void> {
            co_await engine::wait_seconds(item_toast_stagger_s);
            show_item_toast(*col, later_icon, n);  // the task dies with the column
        }(&column, icon, number),
        "item_toast.later");
}

}  // namespace game

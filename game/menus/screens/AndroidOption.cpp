#include "game/menus/screens/AndroidOption.h"

#include "engine/core/scene_tree.h"
#include "game/state/scene_links.h"

namespace game {

AndroidOption::AndroidOption() : Node(singleton_name) {}

void AndroidOption::bind_properties(engine::PropertyList& list) {
    Node::bind_properties(list);
    list.add("caozuo", &caozuo);
}

bool AndroidOption::go_back_request() {
    if (!tree()) return false;
    // The confirmation belongs to the running scene; a scene change may have ended it.
    if (!caozuo && (!open_.get() || open_->is_queued_for_deletion())) caozuo = true;
    if (!caozuo) return true;
    if (!tree()->current_scene()) return false;
    auto confirmation = instance_scene(*tree(), ui_exit_scene);
    if (!confirmation) return false;
    caozuo = false;
    open_ = confirmation.get();
    add_to_running_scene(*tree(), std::move(confirmation));
    return true;
}

}  // namespace game

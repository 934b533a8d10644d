// quest_list_page: what the side-quest and treasure-map pages share: the empty
// text, and a scrolling grid of one entry scene per id, the first entry focused
// so that the arrows and confirm work at once.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/containers.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"

namespace game {

class quest_list_page : public engine::Control {
public:
    quest_list_page(std::string name, const std::string& empty_text, int columns);

    // Shows the empty text for no ids, else one `entry_scene` per id (its `id`
    // set) in the grid, in the order given. A missing entry scene is logged once
    // by the registry and the list stays short.
    void fill(const std::string& entry_scene, const std::vector<int>& ids);

    engine::ScrollContainer* obj_list = nullptr;
    engine::GridContainer* obj_grid = nullptr;
    engine::Label* obj_empty = nullptr;
};

}  // namespace game

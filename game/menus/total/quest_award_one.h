// quest_award_one: one reward row, scene "scenes/UI/xiaogongneng/quest_award_one":
// icon, name and count of an item (type 1), a talent card (2), a tree spirit (3)
// or a treasure map (4). Started by: the quest card and the quest pages, which
// set `id`, `number` and `type` before adding it. Writes nothing.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "game/menus/total/total_look.h"

namespace engine {
class SceneTree;
}

namespace game {

class JsonShuju;

class quest_award_one : public engine::Control {
public:
    static constexpr const char* kind_name = "quest_award_one";
    static constexpr const char* scene_path = "scenes/UI/xiaogongneng/quest_award_one";
    static constexpr double width_px = 200, height_px = 56;

    quest_award_one();
    std::string kind() const override { return kind_name; }
    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

    int id = 0;
    int number = 0;
    int type = 1;

    total_look::MenuPicture* icon = nullptr;
    engine::Label* label_name = nullptr;
    engine::Label* label_number = nullptr;
};

// The rewards of one quest_data record, checked: an item without its count in
// `gift_number` counts 1 (logged once, naming the quest).
struct QuestGifts {
    std::vector<std::pair<int, int>> items;  // item id, count
    std::vector<int> cards, spirits, maps;
};
QuestGifts quest_gifts(const JsonShuju& js, int quest_id);

// The reward rows of one quest_data record, as the card and the pages list them:
// items (with their counts), cards, tree spirits and, with `with_maps`, treasure
// maps; each an instance of the reward row scene (skipped when it is missing).
void add_quest_award_rows(engine::SceneTree& tree, engine::Node& parent, int quest_id,
                          bool with_maps);

}  // namespace game

// UI_quest_zhixian: the side-quest page of the quest screen (scene
// "scenes/UI/gongneng/UI_quest/UI_quest_zhixian"): one entry (UI_zhixian_one,
// scene ".../UI_zhixian_one") per quest accepted or ready to hand in, in one
// ascending order of ids. Started by: UI_quest_total. Writes nothing.
//
// What a caller must know:
// - An entry shows its reward panel and highlight only while it has the focus;
//   the first entry takes the focus when the page opens, the arrows move it.
// - The first goal's count comes from the live goal record of Quest, which is
//   removed once that goal is met; a met first goal of a quest whose other goals
//   are still open shows the needed count, not 0.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/containers.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "game/menus/total/quest_list_page.h"
#include "game/menus/total/total_look.h"
#include "game/state/save_record.h"

namespace game {

class Quest;

class UI_zhixian_one : public engine::Control {
public:
    static constexpr const char* kind_name = "UI_zhixian_one";
    static constexpr const char* scene_path = "scenes/UI/gongneng/UI_quest/UI_zhixian_one";
    static constexpr double width_px = 530, height_px = 236;

    UI_zhixian_one();
    std::string kind() const override { return kind_name; }
    void ready() override;
    void bind_properties(engine::PropertyList& list) override;
    void focus_changed(bool focused) override;

    int id = 0;  // the quest

    // The first goal's count as the entry shows it.
    static int first_goal_count(Quest& quest, const Json& record, int quest_id);

    total_look::MenuPicture* icon = nullptr;
    engine::Label* label_npc = nullptr;
    engine::Label* label_mubiao1 = nullptr;
    engine::Label* label_mubiao2 = nullptr;
    engine::Label* label_state = nullptr;
    engine::Control* icon_complete = nullptr;
    engine::Panel* highlight = nullptr;
    engine::Control* obj_award = nullptr;  // the reward panel
    engine::Label* label_lingqi = nullptr;
    engine::HBoxContainer* obj_award_rows = nullptr;
};

class UI_quest_zhixian : public quest_list_page {
public:
    static constexpr const char* kind_name = "UI_quest_zhixian";

    UI_quest_zhixian();
    std::string kind() const override { return kind_name; }
    void ready() override;

    // Quest ids of quest_doing (in its order), then of quest_complete_int,
    // sorted ascending when there is more than one.
    static std::vector<int> quest_ids(Quest& quest);
};

}  // namespace game

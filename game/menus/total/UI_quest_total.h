// UI_quest_total: the quest screen, tab 8 of the total menu (scene
// "scenes/UI/gongneng/UI_quest/UI_quest_total"), with three headings of its own
// (Btn_biaoti): the main quest, the side quests and the treasure maps, each a
// page built into the content area when its tab opens. Started by: UI_Total.
// Writes nothing; it only shows (the quest card and the NPC talks change quests).
//
// What a caller must know:
// - ui_tag_up / ui_tag_down (Q / E, the triggers) step between the main-quest and
//   the side-quest tab only; the treasure maps are reached by their heading.
// - While PlayerShuju's caozuo_ui_tab is false (a treasure map's card is open)
//   neither the headings nor the tab actions change the tab.
#pragma once

#include <string>

#include "engine/core/signal.h"
#include "engine/ui/button.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"

namespace game {

class Btn_biaoti : public engine::Control {
public:
    static constexpr const char* kind_name = "Btn_biaoti";
    static constexpr const char* group = "quest_btn_biaoti";

    Btn_biaoti(int quest_type, const std::string& text);
    std::string kind() const override { return kind_name; }
    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

    int quest_type = 1;
    bool now_choose = false;
    bool choose() const { return choose_; }
    void set_choose(bool v);  // repaints from now_choose

    void _on_Button_pressed();
    engine::Signal<int> from_id;

    engine::Button* btn = nullptr;
    engine::Panel* tab_image = nullptr;
    engine::Label* label = nullptr;

private:
    bool choose_ = false;
};

class UI_quest_total : public engine::Control {
public:
    static constexpr const char* kind_name = "UI_quest_total";
    static constexpr const char* scene_path = "scenes/UI/gongneng/UI_quest/UI_quest_total";
    static constexpr const char* zhuxian_scene = "scenes/UI/gongneng/UI_quest/UI_quest_zhuxian";
    static constexpr const char* zhixian_scene = "scenes/UI/gongneng/UI_quest/UI_quest_zhixian";
    static constexpr const char* cbt_scene = "scenes/UI/gongneng/UI_quest/UI_quest_cbt";

    UI_quest_total();
    std::string kind() const override { return kind_name; }
    void ready() override;
    void process(double delta_s) override;
    void bind_properties(engine::PropertyList& list) override;

    int id = 1;  // the quest tab the tab actions count from

    void _on_biaoti_from_id(int tab);  // the tab switch
    Btn_biaoti* heading(int tab) const;

    engine::Control* obj_content = nullptr;
    engine::Label* obj_tishi = nullptr;  // the hint row

private:
    Btn_biaoti* headings_[3] = {};
};

}  // namespace game

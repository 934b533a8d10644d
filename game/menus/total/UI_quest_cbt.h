// UI_quest_cbt: the treasure-map page of the quest screen (scene
// "scenes/UI/gongneng/UI_quest/UI_quest_cbt"): one entry (UI_cbt_one, a button;
// scene ".../UI_cbt_one") per owned map, ascending. Started by: UI_quest_total.
// Writes: PlayerShuju's caozuo_ui_tab, shut while a map's card is open.
//
// What a caller must know:
// - Pressing an entry opens the map's information card (the scene at `path` of
//   its cangbaotu record) with `id` the map and `type` 1, as the entry's child;
//   that card gives the gate back when it closes. A card scene that does not
//   exist yet is logged and the gate stays open, so the menu never locks.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/containers.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "game/menus/total/quest_list_page.h"

namespace game {

class PlayerShuju;

class UI_cbt_one : public engine::Button {
public:
    static constexpr const char* kind_name = "UI_cbt_one";
    static constexpr const char* scene_path = "scenes/UI/gongneng/UI_quest/UI_cbt_one";
    static constexpr double width_px = 350, height_px = 110;

    UI_cbt_one();
    std::string kind() const override { return kind_name; }
    void ready() override;
    void bind_properties(engine::PropertyList& list) override;
    void focus_changed(bool focused) override;

    int id = 0;  // the map
    void _on_Button_pressed();

    engine::Label* label_name = nullptr;
    engine::Label* label_numb = nullptr;
    engine::Panel* highlight = nullptr;
};

class UI_quest_cbt : public quest_list_page {
public:
    static constexpr const char* kind_name = "UI_quest_cbt";

    UI_quest_cbt();
    std::string kind() const override { return kind_name; }
    void ready() override;

    // The first element of every cbt_group value, sorted ascending when more than one.
    static std::vector<int> map_ids(const PlayerShuju& ps);
};

}  // namespace game

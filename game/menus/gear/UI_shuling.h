// UI_shuling: the tree-spirit page: the owned spirits in a grid, the chosen
// spirit's name, uses per fill and description, and the slot-1 picture. With
// `onoff_caozuo` (the altar's equip screen) its buttons put the chosen spirit
// into slot 1 or take it out; the total menu's tab sets it false and only shows.
// Started by: the total menu's tab 4 and UI_shuling_equip, scene
// "scenes/UI/gongneng/UI_shuling/UI_shuling". Joins group "ui_shuling".
// Writes: PlayerShuju (own_shuling sorted in place, equip_shuling1 through its
// setter, equip_shuling1_cishu), the player's notice 23.
//
// What a caller must know:
// - Set `onoff_caozuo` before the page enters; it is built anew on each entry.
// - Slot 2 is locked: a spirit the save holds there shows take off, which
//   leaves it there.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/control.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game::handbook {
class kapai_art;
}

namespace game {

class Equip_one;

class UI_shuling : public engine::Control {
public:
    static constexpr const char* scene_path = "scenes/UI/gongneng/UI_shuling/UI_shuling";
    static constexpr const char* group = "ui_shuling";
    static constexpr int locked_notice = 23;  // "此树灵凹槽尚未解锁"
    static constexpr const char* hint_text = "在树灵祭坛可以装备树灵";

    UI_shuling();
    std::string kind() const override { return "UI_shuling"; }
    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

    int id = 0;  // the chosen spirit
    bool onoff_caozuo = true;

    // Called by the entries.
    void _choose_xuanzhong();
    void _update_from_json();
    // Slot 1 gets `spirit`: uses refilled, marks and picture follow.
    void equip_slot1(int spirit);
    // Takes the chosen spirit out of slot 1; false when it is not there.
    bool take_off();
    void show_slot1_picture();
    std::vector<Equip_one*> entries() const;

    void _on_btn_equip1_pressed();
    void _on_btn_equip2_pressed() {}  // slot 2 is locked and this button has no action
    void _on_btn_xiexia_pressed();

    handbook::kapai_art* nowequip_1_icon = nullptr;
    engine::Control* equip_container = nullptr;
    engine::Label* text_name = nullptr;
    engine::Label* text_cishu = nullptr;
    engine::Label* text_desc = nullptr;
    engine::Label* text_tishi = nullptr;  // the hint of the view-only page
    engine::Button* btn_equip1 = nullptr;
    engine::Button* btn_equip2 = nullptr;
    engine::Button* btn_xiexia = nullptr;

private:
    void build();
    void enter();
};

}  // namespace game

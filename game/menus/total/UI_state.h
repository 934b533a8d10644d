// UI_state: the attribute page, tab 1 of the total menu (scene
// "scenes/UI/gongneng/UI_state"): health, mana, attack and defence, the worn
// suit's picture and the bow skill's card. Started by: UI_Total. Writes nothing;
// it reads PlayerShuju once, when it starts, and reads no input.
#pragma once

#include <string>

#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "game/menus/total/total_look.h"

namespace game {

class UI_state : public engine::Control {
public:
    static constexpr const char* kind_name = "UI_state";
    static constexpr const char* scene_path = "scenes/UI/gongneng/UI_state";
    static constexpr const char* frame_unlocked = "sprite/ui/ui_screen/dajineng.png";
    static constexpr const char* frame_locked = "sprite/ui/ui_screen/weijiesuo.png";
    static constexpr const char* skill_icon = "sprite/ui/ui_screen/skill_1.png";

    UI_state();
    std::string kind() const override { return kind_name; }
    void ready() override;

    engine::Label* label_hp = nullptr;
    engine::Label* label_mp = nullptr;
    engine::Label* label_atk = nullptr;
    engine::Label* label_def = nullptr;
    total_look::MenuPicture* suit_picture = nullptr;

    // The bow skill's card.
    engine::Panel* skill_bg = nullptr;
    total_look::MenuPicture* skill_frame = nullptr;
    total_look::MenuPicture* skill_icon_rect = nullptr;
    engine::Control* skill_text = nullptr;  // name, cost, range, power
    engine::Label* skill_name = nullptr;
    engine::Label* skill_mp = nullptr;
    engine::Label* skill_fanwei = nullptr;
    engine::Label* skill_weili = nullptr;
    engine::Label* skill_locked = nullptr;

private:
    void build();
};

}  // namespace game

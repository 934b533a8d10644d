// UI_tab_one: one tab of the total menu's tab bar: its button, icon, name and
// selection marker. Started by: UI_Total, which builds eight of them (node group
// "ui_total_tab") and sets `jiesuo` at its start-up. Writes: nothing outside
// itself; a press emits from_id for the frame to open the tab's page.
#pragma once

#include <string>

#include "engine/core/signal.h"
#include "engine/ui/button.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"

namespace game {

class HudIcon;

class UI_tab_one : public engine::Control {
public:
    static constexpr const char* kind_name = "UI_tab_one";
    static constexpr const char* group = "ui_total_tab";
    static constexpr double width_px = 112, height_px = 78;

    UI_tab_one(int id, const std::string& glyph, const std::string& name);
    std::string kind() const override { return kind_name; }
    void ready() override;

    int id = 0;
    bool now_xuanzhong = false;  // opened by its own button; cleared when another tab opens
    bool jiesuo() const { return jiesuo_; }
    void set_jiesuo(bool v);  // repaints
    bool choose() const { return choose_; }
    void set_choose(bool v);  // repaints

    // Acts while the menu's gate is open and the tab was not opened by this button.
    void _on_Button_pressed();

    engine::Signal<int> from_id;

    engine::Button* btn = nullptr;
    HudIcon* icon = nullptr;
    engine::Label* label = nullptr;
    engine::Panel* marker = nullptr;

    void bind_properties(engine::PropertyList& list) override;

private:
    void repaint();
    bool jiesuo_ = false;
    bool choose_ = false;
};

}  // namespace game

// Equip_one: one owned tree spirit on the tree-spirit page: its icon, the border
// of the chosen entry, the mark "E1" of the slot-1 spirit and its inline
// buttons. Pressed (or confirmed) it becomes the chosen spirit; confirmed again
// while chosen on the equip screen, it opens its inline buttons.
// Started by: UI_shuling, one per owned spirit, scene
// "scenes/UI/gongneng/UI_shuling/Equip_one". Writes: the page's `id` and slot-1
// picture (through the page), PlayerShuju's slot 1.
//
// What a caller must know:
// - Set `id` (and `now_choose` for the first entry) before it enters.
// - The inline equip button acts on the confirm action only; a pointer press on
//   it does nothing. Take off acts on both; slot 2 raises notice 23.
#pragma once

#include <string>

#include "engine/ui/button.h"

namespace engine {
class Label;
class Panel;
}  // namespace engine

namespace game::handbook {
class kapai_art;
}
namespace game::gear {
class queren_button;
}

namespace game {

class UI_shuling;

class Equip_one : public engine::Button {
public:
    static constexpr const char* scene_path = "scenes/UI/gongneng/UI_shuling/Equip_one";
    static constexpr double entry_px = 120;

    Equip_one();
    std::string kind() const override { return "Equip_one"; }
    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

    int id = 0;
    bool now_choose = false;

    // Chooses this entry: border, the page's id, the others unchosen, the panel.
    void choose();
    void show_mark(bool e1);
    void set_border(bool on);
    void show_inline(bool on);
    bool inline_shown() const;

    void _on_btn_equip1_confirmed();
    void _on_btn_equip2_confirmed();
    void _on_btn_xiexia(bool confirmed);

    engine::Panel* xuanzhong = nullptr;  // the chosen entry's border
    engine::Label* obj_equip_text = nullptr;
    handbook::kapai_art* icon = nullptr;
    engine::Control* obj_btn = nullptr;  // the inline buttons
    gear::queren_button* btn_equip1 = nullptr;
    gear::queren_button* btn_equip2 = nullptr;
    gear::queren_button* btn_xiexia = nullptr;

private:
    UI_shuling* page() const;
    void _on_pressed();
};

}  // namespace game

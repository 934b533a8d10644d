// Btn_jiyi: one memory of a memory book: its number and name once unlocked, a
// padlock before. Pressed (or confirmed with focus) while owned and while the
// menu's gate is open, it replays the memory's slideshow as its own child.
// Started by: UI_jiyi_one (six per book, with `id` and `id_from_itemlist`).
// Writes: PlayerShuju caozuo_ui_tab (off for the replay; the slideshow turns it
// back on when it ends).
//
// What a caller must know:
// - With `replay` off (the award card's book) a press does nothing.
// - A slideshow scene that is missing gives the gate straight back, so the
//   total menu is never left locked.
#pragma once

#include <string>

#include "engine/anim/animation_player.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace game {

class Btn_jiyi : public engine::Button {
public:
    Btn_jiyi(int id, int id_from_itemlist);
    std::string kind() const override { return "Btn_jiyi"; }

    int id = 0;                // the memory's number on the button
    int id_from_itemlist = 0;  // its item in item_data
    bool replay = true;

    bool jiesuo() const { return jiesuo_; }
    // true: enabled, number and name shown, padlock hidden; false the reverse.
    void set_jiesuo(bool v);
    // Writes the number and the name (the reveal of the award card).
    void show_info();
    // The memory's item is among the player's items.
    bool owned() const;

    engine::Label* number_label = nullptr;
    engine::Label* name_label = nullptr;
    engine::Node2D* padlock = nullptr;
    engine::AnimationPlayer* animation = nullptr;  // "huoqu"

    void bind_properties(engine::PropertyList& list) override;

private:
    void _on_pressed();
    bool jiesuo_ = false;
};

}  // namespace game

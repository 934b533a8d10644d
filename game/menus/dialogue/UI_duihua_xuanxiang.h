// UI_duihua_xuanxiang: the choice pop-up of a conversation, scene
// "scenes/UI/xiaogongneng/UI_duihua_xuanxiang", added beside the dialogue box
// under the box's owner (the NPC conversation scene). With `id` 1 it offers the
// treasure-map card; leave always.
// Started by: UI_duihua (choose_xuanxiang). Writes: the player's state; opens
// the treasure-map card.
//
// What a caller must know:
// - Either choice frees the box's owner (and with it the box and the pop-up),
//   so the owner's conversation ends without its quest step.
// - Leave gives control back without touching `caozuo` of PlayerShuju and
//   without a sound. A missing treasure-map card (logged) gives control back
//   the same way.
#pragma once

#include "game/menus/dialogue/xuanxiang_menu.h"

namespace game {

class UI_duihua_xuanxiang : public xuanxiang_menu {
public:
    static constexpr const char* kind_name = "UI_duihua_xuanxiang";
    static constexpr const char* scene_path = "scenes/UI/xiaogongneng/UI_duihua_xuanxiang";
    static constexpr const char* cangbaotu_scene = "storygroup/screens/yindao/cangbaotu";

    UI_duihua_xuanxiang();
    std::string kind() const override { return kind_name; }

    engine::Button* btn_xuanxiang = nullptr;  // the option of id 1

    void _on_btn_xuanxiang_pressed();
    void _on_btn_likai_pressed() override;

protected:
    void set_up_for_id() override;

private:
    void give_back();
    void finish();
};

}  // namespace game

// btn_chuansong: one destination of the teleport menu, a known rakshasa tree.
// Focused it lights up and has every world map mark its tree; confirmed (or
// pressed by pointer or touch) it sends the player to the shrine hub, level
// 10004, with the tree as the pending return point.
// Started by: UI_chuansong, which sets `_id` before the button enters the tree.
// Writes: PlayerShuju (caozuo, fangxiang, movie, tansuolv, screen_atkbuff_onoff,
// screen_mp_wuxian, screen_luocha_id), the scene through UiLoading.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/ui/button.h"

namespace engine {
class SceneRegistry;
class Control;
}  // namespace engine

namespace game {

class btn_chuansong : public engine::Button {
public:
    static constexpr const char* kind_name = "btn_chuansong";
    static constexpr const char* scene_path = "scenes/UI/gongneng/UI_chuansong/btn_chuansong";
    static constexpr int hub_id = 10004;
    static constexpr const char* text_normal = "#ffffff";
    static constexpr const char* text_focused = "#e2b814";

    btn_chuansong();
    std::string kind() const override { return kind_name; }

    int _id = 0;  // the return point (luocha_screen_id_data)
    engine::Vec2 hub_zuobiao{340, -297.5};
    int hub_fangxiang = 2;  // UP
    bool caozuo = true;     // its own action flag: one confirm only

    engine::Control* xuanzhong = nullptr;  // the highlight: a mark and a picture

    void _on_btn_chuansong_focus_entered();
    void _on_btn_chuansong_focus_exited();
    void _on_btn_chuansong_pressed();

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;
};

void register_btn_chuansong(engine::SceneRegistry& registry);

}  // namespace game

// UI_Total: the total menu, scene "scenes/UI/UI_Total": a bar of eight tabs, the
// page area that holds the one open page, a close button and the achievements
// badge. Started by: the HUD's menu button (added under MainUi, the HUD already
// hidden and the player locked) and, in tutorial mode, the handbook card (added
// to the running scene with `yindao` true). Writes: PlayerShuju's caozuo_ui_tab
// (the gate it shares with its pages); play (a PlayHold: caozuo, the player's
// state, the HUD, the level's blur and foreground picture) comes back however
// the menu ends, except when closing hands the tutorial's cutscene its next step.
//
// What a caller must know:
// - A page is instanced from its scene path into obj_ctl_gongneng and freed when
//   another tab opens or the menu closes; it reaches the menu as its third
//   ancestor (page, page area, panel, menu). A page scene that does not exist yet
//   is logged once by the registry and shown as an empty page.
// - While a page holds caozuo_ui_tab false (an overlay of its own is open) the
//   menu neither changes tab nor closes.
// - Input: ui_cancel closes, ui_total_tag_left / ui_total_tag_right (shoulders,
//   PageUp / PageDown) step through the tabs of `notjiesuo`; the tab buttons and
//   the close button take the pointer.
// - Tutorial mode: in stage 1 only the right tab action (until the handbook
//   opens), the tab buttons and the tutorial's handbook button act; the end of
//   "yindao_3" (which the handbook's tutorial card plays) starts stage 2, in which
//   only closing acts. Closing then hands the running cutscene its next step.
#pragma once

#include <string>
#include <vector>

#include "engine/render/canvas_layer.h"
#include "engine/ui/button.h"
#include "engine/ui/control.h"
#include "game/level/play_hold.h"

namespace engine {
class AnimationPlayer;
}

namespace game {

class HudIcon;
class UI_tab_one;

class UI_Total : public engine::CanvasLayer {
public:
    static constexpr const char* kind_name = "UI_Total";
    static constexpr const char* scene_path = "scenes/UI/UI_Total";
    static constexpr int tab_count = 8;

    // The page scene of tab 1..8.
    static const char* page_scene(int tab);

    UI_Total();
    std::string kind() const override { return kind_name; }
    void ready() override;
    void process(double delta_s) override;
    void bind_properties(engine::PropertyList& list) override;

    int id = 1;  // the tab the tab actions count from
    bool yindao = false;
    int yindao_jindu = 1;
    bool yindao_qiehuan = true;
    bool level_up_anim = false;
    std::vector<int> notjiesuo{1, 5, 6, 7, 8};

    engine::AnimationPlayer* animation = nullptr;
    engine::Control* panel = nullptr;             // the frame's contents; faded by "xiaoshi"
    engine::Control* obj_ctl_gongneng = nullptr;  // the page area
    engine::Button* btn_close = nullptr;
    engine::Button* btn_yindao_book = nullptr;  // the tutorial's handbook button
    HudIcon* icon_tishi = nullptr;              // the achievements badge
    UI_tab_one* tab(int tab_id) const;

    void _tab_tishi();
    void _on_tab_from_id(int tab_id);  // the page switch
    void _on_btn_close_pressed();
    void _on_btn_yindao_book_pressed();
    bool closing_allowed() const;

    // One step of the tab actions: `step` +1 or -1, wrapping 8 -> 1 and 1 -> 8 and
    // passing over tabs not in `visited`.
    static int normalise(int tab_id, int step, const std::vector<int>& visited);

private:
    void build();
    void build_animations();
    void _on_animation_finished(const std::string& name);
    void tab_action(int step);
    engine::Task<void> close();
    void exit_tree() override;
    UI_tab_one* tabs_[tab_count] = {};
    bool closing_ = false;
    PlayHold hold_;  // play, from ready() until the menu ends or hands on to its cutscene
};

}  // namespace game

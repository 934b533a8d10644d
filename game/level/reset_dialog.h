// reset_dialog: the other-world reset dialog of the HUD: continue the stage,
// reset it, or leave it for the surface world. Opened by ui_chongzhi() of MainUi
// (death in an other-world stage, the other-world hint's button).
// Started by: build_main_ui_buttons. Writes: PlayerShuju (caozuo, hp, hp_bijiao,
// mp, movie, tansuolv, the other-world keys), `guanqia_state` and
// `jiguan_door_key` of the save record (the stage's entries are erased), the
// scene through UiLoading.
//
// What a caller must know:
// - The dialog's controls are the HUD's `obj_yishijie_chongzhi` and its three
//   buttons (built with the HUD, hidden until opened); this is their behaviour.
// - Opened by death (hp 0 or less) it offers only reset and leave.
// - It does not hide the HUD on opening; reset and leave fade it out and the
//   next level's control timer brings it back. When the scene change is refused
//   (logged by UiLoading) nothing changes and the dialog opens again.
// - It holds play while open: continue gives it back (the HUD never left);
//   reset and leave hand it to the scene change.
#pragma once

#include <string>

#include "engine/core/node.h"
#include "game/level/play_hold.h"

namespace game {

class MainUi;

class reset_dialog : public engine::Node {
public:
    static constexpr const char* kind_name = "reset_dialog";
    explicit reset_dialog(MainUi& hud);
    std::string kind() const override { return kind_name; }

    void ui_chongzhi();  // opens the dialog
    void _on_obj_btn_yishijie_jixu_pressed();
    void _on_obj_btn_yishijie_chongzhi_pressed();
    void _on_obj_btn_yishijie_exit_pressed();

    bool is_open() const;

private:
    void close();
    MainUi& hud_;
    // play, from opening until continue gives it back or a scene change takes it over
    PlayHold hold_;
};

// Connects the dialog's buttons and installs the HUD's method "ui_chongzhi".
// Called by build_main_ui_buttons.
void build_reset_dialog(MainUi& hud);

}  // namespace game

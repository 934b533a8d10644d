// save_game: the save dialog, scene storygroup/screens/add_from_other/save_game.
// Asks whether to save; yes writes the level, the player and the save file.
// Started by: the save point (after its heal) and the save choice of the save
// point's function menu, both adding it to the running scene.
// Writes: the level record (save_dikuai), saveload_zuobiao and the save record
// (PlayerShuju::save_game), the save file; movie and caozuo of PlayerShuju.
//
// What a caller must know:
// - It hides the HUD, the direction controls and the minimap as it starts; the
//   caller has already locked the player.
// - Presses count only between the end of "chuxian" and the first accepted one.
// - A failed write keeps the old file and says so on the dialog ("存档失败");
//   its button gives control back. Control never returns as if saved.
// - It frees itself once control is back.
#pragma once

#include <string>

#include "engine/anim/animation_player.h"
#include "engine/core/task.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "game/level/play_hold.h"

namespace game {

class save_game : public engine::CanvasLayer {
public:
    static constexpr const char* scene_path = "storygroup/screens/add_from_other/save_game";
    static constexpr const char* kind_name = "save_game";
    static constexpr const char* failed_text = "存档失败，之前的存档没有改变";

    save_game();
    std::string kind() const override { return kind_name; }
    void ready() override;
    void process(double delta_s) override;
    void bind_properties(engine::PropertyList& list) override;

    bool caozuo = false;  // yes and no are accepted
    bool save_failed = false;

    void _on_btn_yes_pressed();
    void _on_btn_no_pressed();
    void _on_btn_failed_pressed();

    engine::AnimationPlayer* animation = nullptr;  // "huifu", "chuxian", "savinggame"
    engine::Control* ui_tishi_cundang = nullptr;   // the question
    engine::Panel* Panel_tishi_cundang = nullptr;
    engine::Button* btn_yes = nullptr;
    engine::Button* btn_no = nullptr;
    engine::Control* cover = nullptr;           // hidden at the end of "huifu"
    engine::Control* ui_saving = nullptr;       // shown by "savinggame"
    engine::Control* ui_save_failed = nullptr;  // the failure and its button
    engine::Label* failed_label = nullptr;
    engine::Button* btn_failed = nullptr;

private:
    PlayHold hold_;  // play, from ready() until the dialog ends
    void build();
    engine::Task<void> open();
    engine::Task<void> saving();
    // False, with the reason, when nothing could be written.
    bool write_save(std::string* error);
    void close();
};

}  // namespace game

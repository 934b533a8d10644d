// main_ui_buttons: what the HUD's buttons do. Skill 1, tree-spirit slot 1, the
// minimap switch, the world map, the total menu, the options request and save
// and travel, each by pointer, touch, a keyboard key and a controller button.
// Started by: build_main_ui_buttons, which the HUD calls once at its start-up.
// Writes: PlayerShuju (mp, equip_shuling1_cishu, caozuo, the time-rewind mode
// and steps, saveload_zuobiao and the save file through save_game), the running
// player's state, MainUi's onoff_smallmap.
//
// What a caller must know:
// - Every handler reads the running level and its player when it runs; with no
//   level (title screen) it does nothing.
// - A menu that is not built yet (its scene path is unknown to the registry) is
//   logged once by the registry and the press changes nothing.
// - Save and travel saves only while the player is idle (state 0) with the
//   action flag on, and never inside an other-world stage: anywhere else the
//   position may lie between two cells or the stage's entry snapshot, which is
//   not saved, would be lost. Its button is hidden inside such a stage.
// - Shortcuts: keys J skill, K tree spirit, N minimap, M world map, I total menu,
//   O options, P save and travel; controller X skill, Y tree spirit, Back world
//   map, Start total menu, right stick minimap, and the actions "ui_option" and
//   "ui_save" (no controller button gives them yet; scripts tap them) options and
//   save and travel. They act exactly as the buttons, so a shortcut does nothing
//   while its button is hidden by its unlock flag.
#pragma once

#include <string>

#include "engine/core/input.h"
#include "engine/core/node.h"
#include "game/level/hud_out.h"

namespace engine {
class SceneTree;
}

namespace game {

class MainUi;
class Player;
class Guanqia_1;

// Scenes the buttons open.
inline constexpr const char* ui_total_scene = "scenes/UI/UI_Total";
inline constexpr const char* ui_worldmap_scene = "scenes/UI/gongneng/UI_Worldmap";
inline constexpr const char* ui_option_scene = "scenes/UI/xiaogongneng/UI_option";
inline constexpr const char* ui_chuansong_scene = "scenes/UI/gongneng/UI_chuansong/UI_chuansong";
inline constexpr const char* ui_zhuanchang_scene = "scenes/UI/UI_zhuanchang";
inline constexpr const char* shuling_shifa_scene = "scenes/effect/shuling_shifa";
inline constexpr const char* small_map_sound = "audio/UI/small_map.mp3";
inline constexpr const char* btn_anxia_sound = "audio/UI/btn_anxia.mp3";

// Controller actions of the shortcuts (keyboard keys come as raw key events).
inline constexpr const char* action_skill = "ui_skill";
inline constexpr const char* action_item = "ui_item";
inline constexpr const char* action_map = "ui_map";
inline constexpr const char* action_menu = "ui_menu";
inline constexpr const char* action_minimap = "ui_minimap";
inline constexpr const char* action_option = "ui_option";
inline constexpr const char* action_save = "ui_save";

class main_ui_buttons : public engine::Node {
public:
    static constexpr const char* kind_name = "main_ui_buttons";
    explicit main_ui_buttons(MainUi& hud);
    std::string kind() const override { return kind_name; }

    // One handler per button; the shortcuts call the same ones.
    void _on_btn_minimap_pressed();
    void _on_btn_totalui_pressed();
    void _on_btn_worldmap_pressed();
    void _on_btn_option_pressed();  // the options request (also the other-world hint's button)
    void _on_btn_skill_1_pressed();
    void _on_equip_shuling1_pressed();
    void _on_btn_save_pressed();

    // Keyboard key codes of the shortcuts (the platform's codes of letters are
    // their lower-case characters).
    static constexpr int key_skill = 'j', key_shuling = 'k', key_minimap = 'n', key_worldmap = 'm',
                         key_totalui = 'i', key_option = 'o', key_save = 'p';

    void input(const engine::InputEvent& event) override;
    void process(double delta_s) override;

private:
    MainUi& hud_;
};

// Connects the HUD's buttons to main_ui_buttons and the reset dialog, and adds
// the controller shortcut actions to the tree's Input. Call once, from the HUD's
// start-up, with the HUD in the tree.
void build_main_ui_buttons(MainUi& hud);

// Shared by the buttons and the reset dialog.
// The chime of a save that went to disk (HUD button and save dialog).
inline constexpr const char* save_sound = "audio/UI/cundang.mp3";

}  // namespace game

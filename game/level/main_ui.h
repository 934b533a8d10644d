// MainUi: the in-game HUD, one screen layer above every scene for the whole run.
// Holds the panel (bars, stats, keys, currencies, rage, exploration rate, skill
// and tree-spirit slots, the step counter, the menu buttons), the award counter
// and the other-world reset dialog. Singleton "MainUi".
// Started by: install_main_ui at start-up. Writes: only its own displays; the
// stat displays are written by the setters of PlayerShuju.
//
// What a caller must know:
// - Every display is a named child reached by name (find_child) or through the
//   members below; they live as long as the HUD, so the pointers never dangle.
// - `total_gezi` and `onoff_smallmap` have setters that run when another
//   component assigns them (set_*, or set_property by name); the HUD's own code
//   stores them plainly.
// - The panel comes and goes only with "ui_xiaoshi" on `animation`: played
//   forwards it fades the panel out and hides it at the end; backwards it shows
//   the panel at once and fades it in.
// - The buttons are plain controls here; build_main_ui_buttons (main_ui_buttons.h)
//   connects them. `ui_chongzhi` is a method by name that the buttons install;
//   until then it only shows the dialog.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/math.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/control.h"

namespace engine {
class AnimationPlayer;
class Button;
class Label;
class ProgressBar;
class SceneTree;
class Tween;
}  // namespace engine

namespace game {

class App;

// A procedural picture in a control's rect: the art kit's icons ("key_white",
// "key_red", "key_yellow", "coin", "heart", "mana") and the HUD's own glyphs
// ("map_on", "map_off", "world", "menu", "option", "bow", "skill_2", "skill_3",
// "spirit", "rage", "pip", "hourglass", "warning", "save", "badge").
// `texture` keeps the picture path the game would use, for the state dump.
class HudIcon : public engine::Control {
public:
    explicit HudIcon(std::string name = {}, std::string icon = {});
    std::string kind() const override { return "HudIcon"; }
    std::string icon;
    std::string texture;
    std::string fallback;  // drawn while `icon` is empty and `texture` is set
    bool disc = false;     // a round backing, as the buttons have
    engine::Color tint{1, 1, 1, 1};
    void draw_control(engine::Canvas& canvas) const override;
    void bind_properties(engine::PropertyList& list) override;
};

class MainUi : public engine::CanvasLayer {
public:
    static constexpr const char* map_on_icon = "sprite/ui/icon_tag/moblie_mainui/icon_map_on.png";
    static constexpr const char* map_off_icon = "sprite/ui/icon_tag/moblie_mainui/icon_map_off.png";
    static constexpr const char* award_sound = "audio/UI/exp_award.mp3";

    MainUi();
    std::string kind() const override { return "MainUi"; }
    void ready() override;
    void process(double delta_s) override;
    void bind_properties(engine::PropertyList& list) override;

    // ---- members with setters
    int total_gezi() const { return total_gezi_; }
    void set_total_gezi(int v);  // store, then the exploration label
    bool onoff_smallmap() const { return onoff_smallmap_; }
    void set_onoff_smallmap(bool v);  // store, then apply the switch (not on the title)
    double exp_value = 0.0;           // what the award counter counts up to
    // A finger has touched the direction controls: every level shows them for touch.
    bool touch_screen = false;

    // ---- operations other components call
    void _update_ui_value();               // the five key counters
    void _choose_keys_area(bool specail);  // other-world panel when true
    void _ui_nuqi_progress(int value);     // rage pips: 1, 2 shown; 3 hides all
    void ui_tansuolv();                    // exploration label
    void ui_award_exp();                   // the count-up, 0 -> exp_value over 1 s
    void award_shuzi(double number);       // "+" and the nearest whole number
    void _create_audio();                  // award sound
    void ui_chongzhi();                    // calls the method "ui_chongzhi"
    // The switch applied to the button icon and the level's minimap frame.
    void apply_onoff_smallmap();
    // Places the shown buttons of the menu row from the right, in a fixed order.
    void pack_menu_row();

    // The displayed value of the count-up, halves away from zero.
    static long award_rounded(double number);
    // Exploration percentage: 100 * tansuolv / total_gezi, whole-number division;
    // 0 when the level has no counted cells.
    static int tansuolv_percent(int tansuolv, int total_gezi);

    // Every label's text, every bar's value and maximum, every element's visibility.
    nlohmann::ordered_json dump_state() const;

    // ---- panel (faded as a whole by "ui_xiaoshi")
    engine::Control* ui_panel = nullptr;
    engine::AnimationPlayer* animation = nullptr;

    engine::ProgressBar* progress_hp = nullptr;
    engine::Label* obj_text_hp = nullptr;
    HudIcon* obj_hp_tishi = nullptr;
    engine::ProgressBar* progress_mp = nullptr;
    engine::Label* obj_text_mp = nullptr;
    engine::Label* obj_text_atk = nullptr;
    engine::Label* obj_text_def = nullptr;
    HudIcon* obj_nuqi_icon = nullptr;
    engine::Control* obj_nuqi_quyu = nullptr;
    HudIcon* nuqi_pip[3] = {nullptr, nullptr, nullptr};

    engine::Control* obj_biaoshijie_keys = nullptr;
    engine::Label* obj_whitekey_text = nullptr;
    engine::Label* obj_redkey_text = nullptr;
    engine::Label* obj_yellowkey_text = nullptr;
    engine::Control* obj_yishijie_keys = nullptr;
    engine::Label* obj_yiwhitekey_text = nullptr;
    engine::Label* obj_yiredkey_text = nullptr;
    engine::Control* obj_tishi_yishijie = nullptr;  // other-world hint panel
    engine::Button* btn_tishi_yishijie = nullptr;   // its button: the options request

    engine::Label* obj_exp_text = nullptr;
    engine::Label* obj_cp_text = nullptr;
    engine::Label* obj_tansuolv = nullptr;

    engine::Control* time_huisu_ui = nullptr;
    engine::Label* time_label = nullptr;
    engine::AnimationPlayer* daodiji_animationplay = nullptr;  // "tishi", "fangda"

    engine::Control* skill_quyu = nullptr;
    engine::Button* btn_skill_1 = nullptr;  // casts the bow skill
    HudIcon* icon_skill_1 = nullptr;
    HudIcon* icon_skill_2 = nullptr;
    HudIcon* icon_skill_3 = nullptr;
    engine::Button* equip_shuling1 = nullptr;
    HudIcon* shuling1_icon = nullptr;
    engine::Label* shuling1_text = nullptr;

    // The menu row, top right: its shown buttons are packed against the right
    // edge every frame (pack_menu_row), so a locked button leaves no hole.
    engine::Control* menu_column = nullptr;
    engine::Button* btn_minimap = nullptr;
    HudIcon* btn_minimap_icon = nullptr;
    engine::Button* btn_worldmap = nullptr;
    engine::Button* btn_option = nullptr;
    engine::Button* btn_totalui = nullptr;
    HudIcon* icon_tishi = nullptr;       // the total-menu badge
    engine::Button* btn_save = nullptr;  // save and travel; shown by the buttons helper

    engine::Label* obj_label_tishi = nullptr;  // hint label; nothing writes it yet

    // ---- outside the panel
    engine::Control* award_quyu = nullptr;
    engine::Label* award_exp_text = nullptr;
    engine::AnimationPlayer* award_animation = nullptr;  // "ui_award_exp"

    engine::Control* obj_yishijie_chongzhi = nullptr;  // the reset dialog
    engine::Button* obj_btn_yishijie_jixu = nullptr;
    engine::Button* obj_btn_yishijie_chongzhi = nullptr;
    engine::Button* obj_btn_yishijie_exit = nullptr;

private:
    void build();
    void build_animations();
    int total_gezi_ = 1;
    bool onoff_smallmap_ = false;
};

// The HUD singleton of the running tree, or null.
MainUi* main_ui_of(engine::SceneTree& tree);

// Adds the HUD singleton "MainUi" (with its buttons) and its state dump section
// "MainUi". Call once at start-up, after the state singletons.
void install_main_ui(App& app);
// The same on a bare tree (tests): the singleton and its buttons, no dump section.
MainUi* install_main_ui(engine::SceneTree& tree);

// The state dump section "MainUi".
nlohmann::ordered_json dump_main_ui(engine::SceneTree& tree);

}  // namespace game

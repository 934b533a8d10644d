/*
 * Turns presses on the HUD's buttons, and their keyboard and controller shortcuts, into game
 * actions. The three routes meet in the same handlers: button signals through connect_pressed,
 * keys through input, controller actions through process. A handler first gathers level, player
 * and PlayerShuju with running(), then tests its conditions, and creates any overlay it needs
 * before it spends, saves or switches anything in the game. The conditions are read afresh on
 * every press, so nothing about the level is kept between calls. build_main_ui_buttons does the
 * wiring and has to run after the HUD's button pointers are filled in, because null ones are
 * skipped silently.
 */
#include "game/level/main_ui_buttons.h"

#include "engine/anim/animation_player.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/screen_environment.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/corner_notice.h"
#include "game/level/main_ui.h"
#include "game/level/play_hold.h"
#include "game/level/reset_dialog.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/dialog_next.h"
#include "game/state/scene_links.h"

namespace game {

namespace {

PlayerShuju* shuju(engine::SceneTree& t) {
    return t.singleton_as<PlayerShuju>("PlayerShuju");
}

// The running level and its player, both present, or nothing to act on.
struct Running {
    Guanqia_1* level = nullptr;
    Player* player = nullptr;
    PlayerShuju* ps = nullptr;
    explicit operator bool() const { return level && player && ps; }
};

Running running(engine::SceneTree& t) {
    Running r;
    r.level = Guanqia_1::running(t);
    // The player is reached through the level, so with no level it stays null and the result tests
    // false.
    if (r.level) r.player = r.level->player.get();
    r.ps = shuju(t);
    return r;
}

// Requires a Running that has already tested true, since it dereferences player and ps unchecked.
// Both halves matter: the player may stand idle while the action flag `caozuo` is off, and then
// the press is refused.
bool idle_and_free(const Running& r) {
    return r.player->state == Player::DAIJI && r.ps->caozuo;
}

// A level without a world_env keeps its picture unblurred and the menu opens all the same.
void set_blur(Guanqia_1& level, bool on) {
    if (level.world_env) level.world_env->effects.dof_blur_enabled = on;
}

void set_foreground_visible(Guanqia_1& level, bool visible) {
    if (level.ui_qianjing) level.ui_qianjing->set_visible(visible);
}

// The overlay is made before anything changes, so a menu that does not exist
// yet leaves the game exactly as it was.
std::unique_ptr<engine::Node> make_overlay(engine::SceneTree& t, const char* path) {
    return instance_scene(t, path);
}

// Added last, so it draws above the panel; a scene change does not remove it.
void add_to_hud(MainUi& hud, std::unique_ptr<engine::Node> overlay) {
    hud.add_child(std::move(overlay));
}

// Buttons the HUD didn't build are skipped. The lambda holds `owner` by plain reference, which is
// why the connection is also given owner.life().
void connect_pressed(engine::Button* b, main_ui_buttons& owner, void (main_ui_buttons::*fn)()) {
    if (!b) return;
    b->pressed.connect(owner.life(), [&owner, fn] { (owner.*fn)(); });
}

void set_press_scale(engine::Button* b, double s) {
    if (b) b->press_scale = s;
}

}  // namespace

// ---- the buttons -----------------------------------------------------------------

main_ui_buttons::main_ui_buttons(MainUi& hud) : Node(kind_name), hud_(hud) {
    set_process(true);
    set_process_input(true);
}

// The one handler that also works while the player is moving, and it doesn't look at `caozuo`: it
// takes no hold on play and opens no overlay.
void main_ui_buttons::_on_btn_minimap_pressed() {
    if (!tree()) return;
    Running r = running(*tree());
    if (!r) return;
    if (r.player->state != Player::DAIJI && r.player->state != Player::MOVE) return;
    if (!r.ps->jiesuo_smallmap()) return;
    play_once(*tree(), small_map_sound, 0);
    // Goes through the setter, not a plain store, because the setter is what applies the switch to
    // the icon and the level's minimap.
    hud_.set_onoff_smallmap(!hud_.onoff_smallmap());
}

void main_ui_buttons::_on_btn_totalui_pressed() {
    if (!tree()) return;
    Running r = running(*tree());
    if (!r || !idle_and_free(r)) return;
    // Inside a special stage the menu is refused with a notice, and nothing has been changed yet
    // at this point.
    if (r.level->specail_guan) {
        r.player->ui_tishi(9);
        return;
    }
    auto menu = make_overlay(*tree(), ui_total_scene);
    if (!menu) return;
    play_once(*tree(), small_map_sound, 0);
    add_to_hud(hud_, std::move(menu));
    take_play(*tree());  // the overlay's hold gives it back
    hud_out(*tree(), true);
    set_blur(*r.level, true);
    set_foreground_visible(*r.level, false);
}

void main_ui_buttons::_on_btn_worldmap_pressed() {
    if (!tree()) return;
    Running r = running(*tree());
    // hidden until unlocked, and its shortcuts with it
    if (!r || !r.ps->jiesuo_worldmap()) return;
    // Tested before idle_and_free, unlike in the total menu's handler, so a moving player gets the
    // notice too.
    if (r.level->specail_guan) {  // whatever the player is doing
        r.player->ui_tishi(2);
        return;
    }
    if (!idle_and_free(r)) return;
    auto map = make_overlay(*tree(), ui_worldmap_scene);
    if (!map) return;
    play_once(*tree(), small_map_sound, 0);
    hud_out(*tree(), true);
    set_blur(*r.level, true);
    add_to_hud(hud_, std::move(map));
    take_play(*tree());  // the overlay's hold gives it back
}

void main_ui_buttons::_on_btn_option_pressed() {
    if (!tree()) return;
    Running r = running(*tree());
    if (!r || !idle_and_free(r)) return;
    // One button, two meanings: in a special stage it raises the reset dialog, elsewhere it opens
    // the options panel.
    if (r.level->specail_guan) {
        hud_.ui_chongzhi();  // the dialog holds play
        return;
    }
    auto panel = make_overlay(*tree(), ui_option_scene);
    if (!panel) return;
    take_play(*tree());  // the overlay's hold gives it back
    // The panel goes to the running scene, whereas the total menu and the world map become
    // children of the HUD.
    add_to_running_scene(*tree(), std::move(panel));
    play_once(*tree(), small_map_sound, 0);
    hud_out(*tree(), true);
    set_blur(*r.level, true);
    set_foreground_visible(*r.level, false);
}

void main_ui_buttons::_on_btn_skill_1_pressed() {
    if (!tree()) return;
    Running r = running(*tree());
    if (!r || !idle_and_free(r) || !r.ps->jiesuo_skill_1()) return;
    // With `screen_mp_wuxian` on, both the check and the payment are skipped.
    if (!r.ps->screen_mp_wuxian) {
        const int cost = r.ps->skill1_mp_zhenshi();
        // Exactly enough is accepted: with a cost of 30, 30 mp casts and leaves 0, while 29 mp
        // gives the notice and costs nothing.
        if (r.ps->mp() < cost) {
            r.player->ui_tishi(1);
            return;
        }
        r.ps->set_mp(r.ps->mp() - cost);
    }
    r.player->skill1_anim_end = true;
    r.player->start_skill_gongjian();
    r.player->skill_anima_gongjian(r.player->fangxiang);
}

// Uses up one charge of the equipped spirit. The refusals run from slot to charges to effect, and
// the charge is taken only once the effect exists, so a refused press costs nothing.
void main_ui_buttons::_on_equip_shuling1_pressed() {
    if (!tree()) return;
    Running r = running(*tree());
    if (!r || !idle_and_free(r) || !r.ps->jiesuo_tree()) return;
    const int spirit = r.ps->equip_shuling1();
    // Id 0 means an empty slot.
    if (spirit == 0) {
        r.player->ui_tishi(12);
        return;
    }
    if (r.ps->equip_shuling1_cishu == 0) {
        r.player->ui_tishi(13);
        return;
    }
    auto cast = make_overlay(*tree(), shuling_shifa_scene);
    if (!cast) return;  // without the cast effect nothing would give state 0 back
    r.ps->equip_shuling1_cishu -= 1;
    // The maximum serves only the label: with 3 charges left of 5, the cast makes it read "2/5".
    // Without JsonShuju the second number is 0 and the cast still goes ahead.
    int most = 0;
    if (auto* js = tree()->singleton_as<JsonShuju>("JsonShuju"))
        most = static_cast<int>(js->shuling_data.get_int(spirit, "cishu", 0));
    if (hud_.shuling1_text)
        hud_.shuling1_text->text =
            std::to_string(r.ps->equip_shuling1_cishu) + "/" + std::to_string(most);
    r.player->hold_still();
    // The id is set before the node joins the player, so it is already there when the effect
    // enters the tree.
    cast->set_property("id", spirit);
    r.player->add_child(std::move(cast));
}

void main_ui_buttons::_on_btn_save_pressed() {
    if (!tree()) return;
    Running r = running(*tree());
    if (!r) return;
    if (!idle_and_free(r) || r.level->specail_guan) return;
    // The mode decides what the button does: 0 saves and then opens the travel menu, 1 starts the
    // transition overlay, and other values ignore the press.
    switch (r.ps->mode_timehuisu_1()) {
        case 0: {
            r.level->save_dikuai();
            const engine::Status saved = r.ps->save_game(r.level->id, r.player->position);
            if (!saved.ok()) {
                // the old file is kept; no teleport menu, so nothing suggests success
                engine::log_warning("save button: " + saved.error());
                return;
            }
            // Sound and notice come only after save_game has reported success.
            play_once(*tree(), save_sound, 0);
            show_corner_notice(*tree(), saved_text);
            // The save is already done here, so a menu that can't be created costs only the travel
            // step.
            if (auto menu = make_overlay(*tree(), ui_chuansong_scene))
                add_to_running_scene(*tree(), std::move(menu));
            return;
        }
        case 1: {
            auto zhuanchang = make_overlay(*tree(), ui_zhuanchang_scene);
            // Leaving here keeps the mode and the step counter as they were; both change only when
            // the overlay exists.
            if (!zhuanchang) return;
            r.ps->set_mode_time_1(2);
            r.ps->set_step_value(r.ps->max_step_value);
            zhuanchang->set_property("yindao", false);
            add_to_hud(hud_, std::move(zhuanchang));
            return;
        }
        default:
            return;
    }
}

void main_ui_buttons::input(const engine::InputEvent& ev) {
    // Releases and events that something else has already handled are ignored, so a key acts on
    // its press only.
    if (ev.type != engine::InputEvent::Type::Key || !ev.pressed || ev.handled) return;
    switch (ev.key) {
        case key_skill:
            _on_btn_skill_1_pressed();
            break;
        case key_shuling:
            _on_equip_shuling1_pressed();
            break;
        case key_minimap:
            _on_btn_minimap_pressed();
            break;
        case key_worldmap:
            _on_btn_worldmap_pressed();
            break;
        case key_totalui:
            _on_btn_totalui_pressed();
            break;
        case key_option:
            _on_btn_option_pressed();
            break;
        case key_save:
            _on_btn_save_pressed();
            break;
        default:
            break;
    }
}

void main_ui_buttons::process(double) {
    if (!tree()) return;
    // Save and travel can never act inside an other-world stage: it is not offered there.
    if (hud_.btn_save) {
        Guanqia_1* level = Guanqia_1::running(*tree());
        // With no running level the button counts as offered; only a special stage hides it.
        const bool offered = !(level && level->specail_guan);
        // Acts on a change only, so the row is repacked here when the button appears or
        // disappears, not on every frame.
        if (hud_.btn_save->visible() != offered) {
            hud_.btn_save->set_visible(offered);
            hud_.pack_menu_row();
        }
    }
    const auto& in = tree()->input();
    // Several actions may fire in one frame. They run in this order, and each handler calls
    // running() again, so a later one sees the state an earlier one left behind.
    if (in.is_action_just_pressed(action_skill)) _on_btn_skill_1_pressed();
    if (in.is_action_just_pressed(action_item)) _on_equip_shuling1_pressed();
    if (in.is_action_just_pressed(action_map)) _on_btn_worldmap_pressed();
    if (in.is_action_just_pressed(action_menu)) _on_btn_totalui_pressed();
    if (in.is_action_just_pressed(action_minimap)) _on_btn_minimap_pressed();
    if (in.is_action_just_pressed(action_option)) _on_btn_option_pressed();
    if (in.is_action_just_pressed(action_save)) _on_btn_save_pressed();
}

// ---- wiring ----------------------------------------------------------------------

void build_main_ui_buttons(MainUi& hud) {
    // A second wiring would connect each button twice: one minimap press would then toggle the
    // switch on and straight off again.
    if (hud.find_child(main_ui_buttons::kind_name)) return;  // once
    auto* b = hud.add_new_child<main_ui_buttons>(hud);
    connect_pressed(hud.btn_minimap, *b, &main_ui_buttons::_on_btn_minimap_pressed);
    connect_pressed(hud.btn_totalui, *b, &main_ui_buttons::_on_btn_totalui_pressed);
    connect_pressed(hud.btn_worldmap, *b, &main_ui_buttons::_on_btn_worldmap_pressed);
    // The menu column's options button has no operation of its own: it makes the
    // same request as the other-world hint's button.
    connect_pressed(hud.btn_option, *b, &main_ui_buttons::_on_btn_option_pressed);
    connect_pressed(hud.btn_tishi_yishijie, *b, &main_ui_buttons::_on_btn_option_pressed);
    connect_pressed(hud.btn_skill_1, *b, &main_ui_buttons::_on_btn_skill_1_pressed);
    connect_pressed(hud.equip_shuling1, *b, &main_ui_buttons::_on_equip_shuling1_pressed);
    connect_pressed(hud.btn_save, *b, &main_ui_buttons::_on_btn_save_pressed);
    set_press_scale(hud.btn_minimap, 0.9);
    set_press_scale(hud.btn_totalui, 0.9);
    set_press_scale(hud.btn_worldmap, 0.95);
    set_press_scale(hud.btn_tishi_yishijie, 0.95);
    set_press_scale(hud.btn_skill_1, 0.95);
    set_press_scale(hud.equip_shuling1, 0.95);
    // Shown from the start; process hides it once a special stage is running.
    if (hud.btn_save) hud.btn_save->set_visible(true);
    // The actions are registered on the tree's input, so the HUD must already be in the tree or
    // the controller shortcuts are not added.
    if (hud.tree())
        for (const char* a : {action_skill, action_item, action_map, action_menu, action_minimap,
                              action_option, action_save})
            hud.tree()->input().add_action(a);
    build_reset_dialog(hud);
}

}  // namespace game

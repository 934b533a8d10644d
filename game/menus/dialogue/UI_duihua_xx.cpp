/*
 * Turns `id` into a set of visible options and carries out the one that is pressed. A handler
 * first asks take_choice, then opens a screen, changes level or gives control back, and closes
 * with finish. `id` is read when the options are set up and again when the general option is
 * pressed, so it must not change in between.
 */
#include "game/menus/dialogue/UI_duihua_xx.h"

#include "engine/core/scene_tree.h"
#include "engine/render/screen_environment.h"
#include "engine/ui/button.h"
#include "engine/ui/containers.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/hud_out.h"
#include "game/level/main_ui_buttons.h"
#include "game/level/play_hold.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/UiLoading.h"

namespace game {

UI_duihua_xx::UI_duihua_xx() : xuanxiang_menu(kind_name) {
    btn_tongyong = add_option("btn_tongyong", "");
    btn_shop = add_option("btn_shop", "成就商店");
    btn_save = add_option("btn_save", "存档");
    btn_tongyong->pressed.connect(life(), [this] { _on_btn_tongyong_pressed(); });
    btn_shop->pressed.connect(life(), [this] { _on_btn_shop_pressed(); });
    btn_save->pressed.connect(life(), [this] { _on_btn_save_pressed(); });
}

void UI_duihua_xx::set_up_for_id() {
    // Sets all three buttons on every call, so a case cannot inherit visibility from an earlier
    // one.
    auto show = [this](bool tongyong, const char* text, bool shop, bool save) {
        Xxiang_1->set_visible(true);
        btn_tongyong->set_visible(tongyong);
        btn_tongyong->text = text;
        btn_shop->set_visible(shop);
        btn_save->set_visible(save);
    };
    auto* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    switch (id) {
        case 1:
            show(true, "触碰罗刹果", false, false);
            break;
        case 2:
            show(false, "", true, false);
            break;
        case 3:
            show(true, "开启时光回溯", false, false);
            break;
        case 4:
            // Travel needs a return point: with screen_luocha_id 0, or without PlayerShuju, only
            // saving is offered; with 3, both are.
            show(ps && ps->screen_luocha_id > 0, "区域间传送", false, true);
            break;
        default:
            break;  // the panel stays as the scene has it
    }
}

void UI_duihua_xx::give_back() {
    engine::SceneTree* t = tree();
    if (!t) return;
    // Unlike the conversation pop-up, which passes no options here, this menu also asks for
    // action_on.
    give_play_back(*t, {.action_on = true});
}

void UI_duihua_xx::finish() {
    if (engine::Node* box = parent()) box->queue_free();
    if (tree()) play_once(*tree(), btn_anxia_sound, -5);
    queue_free();
}

void UI_duihua_xx::_on_btn_likai_pressed() {
    if (!take_choice()) return;
    give_back();
    finish();
}

void UI_duihua_xx::_on_btn_tongyong_pressed() {
    if (!take_choice() || !tree()) return;
    engine::SceneTree& t = *tree();
    if (id == 1) {
        Guanqia_1* level = Guanqia_1::running(t);
        auto* ps = t.singleton_as<PlayerShuju>("PlayerShuju");
        auto* loading = t.singleton_as<UiLoading>("UiLoading");
        // Runs before the level change is requested, so the record is written even if the change
        // is then refused.
        if (level) level->save_dikuai();
        // The null tests come first, so _chuxian is called only with both singletons present.
        // PlayerShuju is changed only after the request succeeds; on failure its values stay as
        // they were.
        if (!ps || !loading || !loading->_chuxian(JsonShuju::level_path(luocha_level), {0, 0})) {
            give_back();  // no such level: the player stays, in control
        } else {
            hud_out(t, false);
            ps->caozuo = false;
            // Read from the level's player now, while that level is still the running one.
            if (level && level->player) ps->fangxiang = level->player->fangxiang;
            ps->movie = false;
            ps->tansuolv = 0;
        }
    } else if (id == 3) {
        if (!open_screen(ui_zhuanchang_scene, true,
                         [](engine::Node& n) { n.set_property("yindao", engine::Value(true)); }))
            give_back();
    } else if (id == 4) {
        if (!open_screen(ui_chuansong_scene, false)) give_back();
    } else {
        // Any id other than 1, 3 or 4 ends here; id 2 hides this button.
        if (!open_screen(cangbaotu_scene, false)) give_back();
    }
    finish();
}

void UI_duihua_xx::_on_btn_shop_pressed() {
    if (!take_choice() || !tree()) return;
    // The blur is set only once the shop is open, so a failed opening leaves no blur behind.
    if (open_screen(archive_shop_scene, false)) {
        set_near_blur(*tree(), true);
    } else {
        give_back();
    }
    finish();
}

void UI_duihua_xx::_on_btn_save_pressed() {
    if (!take_choice()) return;
    if (!open_screen(save_game_scene, false)) give_back();
    finish();
}

}  // namespace game

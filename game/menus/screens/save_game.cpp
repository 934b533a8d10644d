/*
 * Asks at the save stone whether to record the journey, writes the save on yes, and then shows
 * either a brief saving card or a failure card. The constructor builds the cards and animations,
 * ready() takes play and hides the HUD, and open() reveals the question. The flag caozuo gates yes
 * and no, and save_failed gates the failure button, so each answer is taken once. Declining,
 * saving and failing all end in close(), which returns play.
 */
#include "game/menus/screens/save_game.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/corner_notice.h"
#include "game/level/hud_out.h"
#include "game/level/main_ui_buttons.h"
#include "game/level/play_hold.h"
#include "game/state/PlayerShuju.h"
#include "game/ui/screen_kit.h"

namespace game {

using engine::Color;
using namespace screens;

save_game::save_game() : CanvasLayer(kind_name) {
    layer = 60;  // its own layer, above the HUD
    build();
}

void save_game::build() {
    auto* root = backdrop(*this, "dim", Color{0.03f, 0.02f, 0.05f, 0.45f});

    ui_tishi_cundang = card(*root, "ui_tishi_cundang", {{390, 230}, {500, 260}});
    Panel_tishi_cundang = card(*ui_tishi_cundang, "Panel_tishi_cundang", {{0, 0}, {500, 260}});
    text(*Panel_tishi_cundang, "title", "存档石", {{0, 24}, {500, 40}}, 30)->style.color = kGold;
    text(*Panel_tishi_cundang, "question", "要记录当前的旅程吗？", {{30, 76}, {440, 60}}, 26);
    btn_yes = choice_button(*Panel_tishi_cundang, "btn_yes", "存档", {{60, 170}, {170, 58}});
    btn_no = choice_button(*Panel_tishi_cundang, "btn_no", "取消", {{270, 170}, {170, 58}});

    ui_saving = card(*root, "ui_saving", {{490, 310}, {300, 100}});
    text(*ui_saving, "saving_label", "正在存档……", {{0, 0}, {300, 100}}, 28);
    ui_saving->set_visible(false);

    ui_save_failed = card(*root, "ui_save_failed", {{390, 230}, {500, 260}});
    failed_label = text(*ui_save_failed, "failed_label", failed_text, {{30, 40}, {440, 100}}, 26);
    failed_label->style.color = kRose;
    btn_failed = choice_button(*ui_save_failed, "btn_failed", "确定", {{165, 170}, {170, 58}});
    ui_save_failed->set_visible(false);
    // Kept out of focus while its card is hidden; _on_btn_yes_pressed() makes it focusable when a
    // save has failed.
    set_focusable(btn_failed, false);

    // The stone's glow over the question until "huifu" ends.
    cover = backdrop(*root, "cover", Color{0.95f, 0.92f, 0.70f, 0.35f});

    animation = add_new_child<engine::AnimationPlayer>("animation");
    // The glow swells and ebbs as the stone heals; the cover sits under "dim".
    animation->add_animation("huifu", 0.5)
        .add_value_track("dim/cover:modulate:a")
        .add_key(0.0, 0.0)
        .add_key(0.15, 1.0)
        .add_key(0.5, 0.0);
    auto& chuxian = add_fade(*animation, "chuxian", "dim/ui_tishi_cundang", 0.3, 0.0, 1.0);
    chuxian.add_value_track("dim/ui_tishi_cundang:scale")
        .add_key(0.0, engine::Vec2{0.9, 0.9})
        .add_key(0.3, engine::Vec2{1, 1});
    // The fade runs from 1 to 1, so it only holds the card for 1.2 s; the discrete key is what
    // makes the card visible, since it was hidden above.
    auto& saving = add_fade(*animation, "savinggame", "dim/ui_saving", 1.2, 1.0, 1.0);
    saving.add_value_track("dim/ui_saving:visible", engine::Animation::Interpolation::Discrete)
        .add_key(0.0, true);

    btn_yes->pressed.connect(life(), [this] { _on_btn_yes_pressed(); });
    btn_no->pressed.connect(life(), [this] { _on_btn_no_pressed(); });
    btn_failed->pressed.connect(life(), [this] { _on_btn_failed_pressed(); });
}

void save_game::bind_properties(engine::PropertyList& list) {
    CanvasLayer::bind_properties(list);
    list.add("caozuo", &caozuo);
    list.add("save_failed", &save_failed);
}

void save_game::ready() {
    set_process(true);
    hold_ = PlayHold::take(*tree(), {.action_on = true, .story_cleared = true});
    hud_out(*tree(), true);
    tasks.start(open(), "save_game open");
}

// Plays "huifu" (0.5 s) and then "chuxian" (0.3 s), so yes and no are first accepted about 0.8 s
// after the dialog starts. The question's alpha is zeroed up front, or the card would show under
// the glow before its own fade-in.
engine::Task<void> save_game::open() {
    ui_tishi_cundang->modulate.a = 0.0f;
    co_await animation->play_and_wait("huifu");
    cover->set_visible(false);
    co_await animation->play_and_wait("chuxian");
    caozuo = true;
    btn_yes->grab_focus();
}

void save_game::process(double) {
    // Cancel answers the open question, or the failure notice.
    if (!tree() || !just_pressed(*tree(), "ui_cancel")) return;
    // While both flags are false, as during open() and saving(), cancel goes to
    // _on_btn_no_pressed(), which returns at once.
    if (save_failed)
        _on_btn_failed_pressed();
    else
        _on_btn_no_pressed();
}

bool save_game::write_save(std::string* error) {
    Guanqia_1* level = Guanqia_1::running(*tree());
    auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju");
    if (!level || !level->player || !ps) {
        *error = "no running level with a player";
        return false;
    }
    // The level record is brought up to date first, so that the save made next includes it.
    level->save_dikuai();
    const engine::Status st = ps->save_game(level->id, level->player->position);
    if (!st.ok()) *error = st.error();
    return st.ok();
}

// The gate shuts before the write, so a second press cannot save again. The write has already
// finished when a card is chosen: "ui_saving" is a notice of a save that succeeded, not a progress
// display.
void save_game::_on_btn_yes_pressed() {
    if (!caozuo || !tree()) return;
    caozuo = false;
    std::string error;
    const bool saved = write_save(&error);
    ui_tishi_cundang->set_visible(false);
    for (auto* b : {btn_yes, btn_no}) set_focusable(b, false);
    choice_sound(*tree());
    if (!saved) {
        engine::log_warning("save dialog: " + error + "; the player is told");
        save_failed = true;
        ui_save_failed->set_visible(true);
        set_focusable(btn_failed, true);
        btn_failed->grab_focus();
        return;
    }
    play_once(*tree(), save_sound, 0);
    show_corner_notice(*tree(), saved_text);
    tasks.start(saving(), "save_game saving");
}

engine::Task<void> save_game::saving() {
    co_await animation->play_and_wait("savinggame");
    close();
}

void save_game::_on_btn_no_pressed() {
    if (!caozuo || !tree()) return;
    caozuo = false;
    ui_tishi_cundang->set_visible(false);
    choice_sound(*tree());
    close();
}

void save_game::_on_btn_failed_pressed() {
    if (!save_failed || !tree()) return;
    save_failed = false;
    choice_sound(*tree());
    close();
}

// Reached from all three answers, after their gate has been shut. Play goes back before the dialog
// is queued for deletion.
void save_game::close() {
    hold_.give_back();
    queue_free();
}

}  // namespace game

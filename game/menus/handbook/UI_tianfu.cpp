/*
 * Builds the handbook page, opens cards in one shared detail panel and runs gained experience into
 * the book's bar, level-ups included. ready() fills the labels and cards and starts opening(),
 * which reveals the grid and then gives control to the player or to a tutorial card. A pressed
 * card goes through _on_kapai_pressed() to open_kapai(), which takes input from the grid and hands
 * it to the panel. _anim_book_exp_add() starts exp_run(), which waits for the counts, applies
 * level-ups and gives input back. `caozuo` gates card presses throughout, while the player's
 * `caozuo_ui_tab` is cleared on opening a card and set again after the experience run.
 */
#include "game/menus/handbook/UI_tianfu.h"

#include <cmath>

#include "engine/anim/animation_player.h"
#include "engine/anim/tween.h"
#include "engine/audio/audio_player.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "game/level/main_ui.h"
#include "game/level/play_hold.h"
#include "game/menus/handbook/UI_kapai_detailed.h"
#include "game/menus/handbook/UI_tianfu_kapai.h"
#include "game/menus/handbook/handbook_look.h"
#include "game/menus/handbook/tianfu_rules.h"
#include "game/menus/total/page_area.h"
#include "game/state/ArchiveShuju.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/scene_links.h"

namespace game {

using engine::Color;
using engine::Rect2;
using handbook::kInk;

namespace {
constexpr int kColumns = 8;
constexpr double kCardW = UI_tianfu_kapai::width_px, kCardH = UI_tianfu_kapai::height_px;
constexpr double kGapX = 4, kGapY = 8;
constexpr double page_w = page_area::width_px, page_h = page_area::height_px;
// The book takes x 0 to 310 and the grid begins at 326, which leaves a gap of 16 between them.
constexpr double kBookW = 310, kGridX = 326;
constexpr double kGridLeft = 13, kGridTop = 46;

// Tweens deliver fractions; rounding to the nearest whole makes the last step show the exact
// target.
std::string whole(double v) {
    return std::to_string(static_cast<int>(std::lround(v)));
}
}  // namespace

UI_tianfu::UI_tianfu() : Control("UI_tianfu") {
    size = page_area::size;
    mouse_filter = engine::MouseFilter::Ignore;
    build();
    build_animations();
}

// Layout for the total menu's page area: the book on the left, the card grid
// (three rows of eight) on the right, the detail and level-up panels over both.
void UI_tianfu::build() {
    auto* book =
        handbook::card_panel(this, "obj_book", {{0, 0}, {kBookW, page_h}}, handbook::kPaper);
    handbook::text_label(book, "title_book", "猎人手册", {{20, 14}, {270, 44}}, 30, kInk)
        ->style.bold = true;
    text_lv =
        handbook::text_label(book, "text_lv", "", {{20, 62}, {200, 40}}, 28, handbook::kBrown);
    progress_exp = handbook::level_bar(book, "progress_exp", {{20, 110}, {270, 20}},
                                       Color{0.45f, 0.75f, 0.40f, 1});
    text_exp = handbook::text_label(book, "text_exp", "", {{20, 136}, {170, 30}}, 22);
    text_exp_bfb = handbook::text_label(book, "text_exp_bfb", "", {{190, 136}, {100, 30}}, 22, kInk,
                                        engine::HAlign::Right);
    handbook::text_label(book, "title_award", "升级奖励", {{20, 184}, {270, 32}}, 24,
                         handbook::kBrown);
    const char* icons[] = {"heart", "sword", "shield"};
    // Runs parallel to `icons`: entry i points at the member that receives the label made for icon
    // i, so both arrays must keep the same order.
    engine::Label** awards[] = {&text_award_hp, &text_award_atk, &text_award_def};
    for (int i = 0; i < 3; ++i) {
        // The three pairs start at x 20, 112 and 204; the last label ends at 292, inside the 310
        // wide book.
        const double x = 20 + i * 92;
        handbook::placed(
            book->add_new_child<HudIcon>(std::string("icon_award_") + icons[i], icons[i]),
            {{x, 226}, {30, 30}});
        *awards[i] = handbook::text_label(book, std::string("text_award_") + std::to_string(i), "",
                                          {{x + 34, 224}, {54, 34}}, 24);
    }
    text_kapai_count =
        handbook::text_label(book, "text_kapai_count", "", {{20, 290}, {270, 34}}, 24);
    text_shoujilv = handbook::text_label(book, "text_shoujilv", "", {{20, 330}, {270, 34}}, 24);
    handbook::card_panel(book, "money_bg", {{20, 428}, {270, 60}},
                         Color{0.30f, 0.24f, 0.16f, 0.9f});
    handbook::placed(book->add_new_child<HudIcon>("icon_money", "coin"), {{34, 442}, {32, 32}});
    handbook::text_label(book, "title_money", "灵气", {{74, 438}, {70, 40}}, 24, handbook::kCream);
    text_money = handbook::text_label(book, "text_money", "", {{144, 438}, {130, 40}}, 28,
                                      handbook::kGold, engine::HAlign::Right);

    const double grid_w = page_w - kGridX;
    obj_kapai_group = handbook::placed(add_new_child<engine::Control>("obj_kapai_group"),
                                       {{kGridX, 0}, {grid_w, page_h}});
    obj_kapai_group->mouse_filter = engine::MouseFilter::Ignore;
    handbook::card_panel(obj_kapai_group, "grid_bg", {{0, 0}, {grid_w, page_h}},
                         Color{0.20f, 0.16f, 0.12f, 0.85f});
    // right-aligned, so the tutorial's arrow over the first card stays clear of it
    handbook::text_label(obj_kapai_group, "title_kapai", "天赋卡牌", {{grid_w - 216, 6}, {200, 36}},
                         24, handbook::kCream, engine::HAlign::Right);
    // Cards are numbered from 1 and fill row by row. Index 10, card 11, lands in column 2 of row
    // 1, both counted from 0.
    for (int i = 0; i < handbook::total_kapai; ++i) {
        auto* k = obj_kapai_group->add_new_child<UI_tianfu_kapai>(i + 1);
        k->position = {kGridLeft + (i % kColumns) * (kCardW + kGapX),
                       kGridTop + (i / kColumns) * (kCardH + kGapY)};
        // The handler captures the id by value, so each card keeps reporting its own number after
        // the loop has moved on.
        const int card = k->id;
        k->pressed.connect(life(), [this, card] { _on_kapai_pressed(card); });
        kapai.push_back(k);
    }
    // Stays hidden until the book's opening animation has finished; opening() shows it.
    obj_kapai_group->set_visible(false);

    // Centred over the first card: half the card's width minus 24, half of the arrow's own 48. It
    // appears through the "yindao_study" animation.
    obj_jiantou = handbook::text_label(this, "obj_jiantou", "▼",
                                       {{kGridX + kGridLeft + kCardW / 2 - 24, 4}, {48, 40}}, 34,
                                       handbook::kGold, engine::HAlign::Center);
    obj_jiantou->set_visible(false);

    kapai_detailed = add_new_child<UI_kapai_detailed>();

    obj_levelup = handbook::card_panel(this, "obj_levelup",
                                       {{(page_w - 400) / 2, (page_h - 260) / 2}, {400, 260}},
                                       Color{0.99f, 0.96f, 0.88f, 0.98f}, handbook::kGold);
    handbook::text_label(obj_levelup, "title_levelup", "手册升级", {{0, 24}, {400, 44}}, 32, kInk,
                         engine::HAlign::Center);
    text_levelup = handbook::text_label(obj_levelup, "text_levelup", "", {{0, 80}, {400, 70}}, 52,
                                        handbook::kBrown, engine::HAlign::Center);
    btn_levelup_close =
        handbook::menu_button(obj_levelup, "btn_levelup_close", "确定", {{130, 176}, {140, 56}});
    btn_levelup_close->pressed.connect(life(), [this] { _on_btn_levelup_close_pressed(); });
    obj_levelup->set_visible(false);
    // The effect is 400 high and the level-up panel 260, so each is centred on the page by its own
    // height and both share one middle point.
    levelup_sparkle =
        handbook::placed(add_new_child<handbook::kapai_sparkle>("levelup_sparkle", 1.0),
                         {{(page_w - 400) / 2, (page_h - 400) / 2}, {400, 400}});
    levelup_sparkle->set_visible(false);

    audio_fanshu = add_new_child<engine::AudioPlayer>("audio_fanshu");
    audio_fanshu->stream = sound_fanshu;
}

// Track paths and animation names are plain strings matched at run time. "kapai_detaile_chuxian"
// must be spelled exactly so here and in open_kapai().
void UI_tianfu::build_animations() {
    animation = add_new_child<engine::AnimationPlayer>("animation");
    auto& fanshu = animation->add_animation("fanshu", 0.5);
    fanshu.add_value_track("obj_book:modulate:a").add_key(0.0, 0.0).add_key(0.5, 1.0);
    fanshu.add_value_track("obj_book:position:x").add_key(0.0, -24.0).add_key(0.5, 0.0);
    auto& chuxian = animation->add_animation("kapai_detaile_chuxian", 0.25);
    // The panel fades in while rising 20 units to its resting place; the final key uses page_y, so
    // moving the panel takes a change of that constant alone.
    chuxian.add_value_track("kapai_detailed:modulate:a").add_key(0.0, 0.0).add_key(0.25, 1.0);
    chuxian.add_value_track("kapai_detailed:position:y")
        .add_key(0.0, UI_kapai_detailed::page_y + 20)
        .add_key(0.25, UI_kapai_detailed::page_y);
    // Also played backwards by exp_run() to fade the panel out, so a key added here affects both
    // directions.
    auto& levelup = animation->add_animation("anim_levelup", 0.3);
    levelup.add_value_track("obj_levelup:modulate:a").add_key(0.0, 0.0).add_key(0.3, 1.0);
    auto& study = animation->add_animation("yindao_study", 0.3);
    // A visibility flag has no values in between, hence the discrete track. It is set at time 0 so
    // that the fade of the alpha can be seen.
    study.add_value_track("obj_jiantou:visible", engine::Animation::Interpolation::Discrete)
        .add_key(0.0, true);
    study.add_value_track("obj_jiantou:modulate:a").add_key(0.0, 0.0).add_key(0.3, 1.0);
    // The card tutorial opens the cards by pointer; a keyboard or pad needs the focus too.
    animation->animation_finished.connect(life(), [this](const std::string& name) {
        // The test of `caozuo` keeps the focus away from the cards if the page has stopped taking
        // input by the time the arrow has appeared.
        if (name == "yindao_study" && caozuo) focus_kapai();
    });
}

void UI_tianfu::bind_properties(engine::PropertyList& list) {
    Control::bind_properties(list);
    // Goes through set_id() and not straight to the field, because writing the id must also refill
    // the detail panel.
    list.add(
        "id", [this] { return engine::Value(id_); },
        [this](const engine::Value& v) {
            set_id(static_cast<int>(v.as_int()));
            return true;
        });
    list.add("caozuo", &caozuo);
    list.add("yindao", &yindao);
    list.add("yindao_bookup", &yindao_bookup);
}

// Labels and cards are filled before the opening starts, so the book already shows its values when
// it fades in.
void UI_tianfu::ready() {
    Control::ready();
    _update_labels();
    _update_book_info();
    tasks.start(opening(), "UI_tianfu:opening");
}

// Walks up from the parent and takes the nearest ancestor that answers to "level_up_anim". Knowing
// the menu by a property avoids depending on its class or depth; the result is null when no
// ancestor has it.
engine::Node* UI_tianfu::total_menu() const {
    for (engine::Node* n = parent(); n; n = n->parent())
        if (n->get_property("level_up_anim")) return n;
    return nullptr;
}

// The card is attached to the total menu and not to this page. On success `caozuo` stays as the
// caller left it; on failure the page is opened to the player at once, so a tutorial that cannot
// be shown does not block it.
void UI_tianfu::add_yindao_card(const char* path) {
    engine::Node* menu = total_menu();
    auto card = menu && tree() ? instance_scene(*tree(), path) : nullptr;
    if (!card) {
        engine::log_once(engine::LogLevel::Warning, std::string("UI_tianfu:") + path,
                         std::string("handbook: tutorial card \"") + path +
                             "\" cannot be shown (no total menu or no such scene); the cards "
                             "stay usable");
        caozuo = true;
        // The arrow over the first card belongs to the card tutorial; a failed book card gives
        // back input and focus without it.
        if (std::string(path) == yindao_kapai_scene) animation->play("yindao_study");
        focus_kapai();
        return;
    }
    menu->add_child(std::move(card));
}

// Sound and animation start together after the delay, and the grid follows when the book is in
// place. Input is granted last, so no card can be focused from here while the grid is still
// hidden.
engine::Task<void> UI_tianfu::opening() {
    co_await engine::wait_seconds(opening_delay_s);
    audio_fanshu->play();
    co_await animation->play_and_wait("fanshu");
    obj_kapai_group->set_visible(true);
    if (yindao) {
        add_yindao_card(yindao_kapai_scene);
    } else {
        caozuo = true;
        focus_kapai();
    }
}

// Every value comes from the row of the current `player_lv`, so after a level-up this must run
// again to bring level, need, bar and awards into line. Without a tree or data the old texts stay.
void UI_tianfu::_update_labels() {
    auto* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    if (!ps || !js) return;
    const Table& levels = js->level_data;
    const int need = static_cast<int>(levels.get_int(ps->player_lv, "need_exp"));
    text_lv->text = "Lv" + std::to_string(ps->player_lv);
    text_exp->text = std::to_string(ps->player_exp) + "/" + std::to_string(need);
    progress_exp->max_value = need;
    progress_exp->value = ps->player_exp;
    // The cast cuts the fraction: 30 of 80 is 37.5 and shows as 37%. A need of 0 shows 0% and
    // avoids the division.
    text_exp_bfb->text =
        (need > 0 ? std::to_string(static_cast<int>(ps->player_exp * 100.0 / need)) : "0") + "%";
    text_award_hp->text = std::to_string(levels.get_int(ps->player_lv, "award_hp"));
    text_award_atk->text = std::to_string(levels.get_int(ps->player_lv, "award_atk"));
    text_award_def->text = std::to_string(levels.get_int(ps->player_lv, "award_def"));
    const int owned = handbook::owned_kapai_count(*ps);
    text_kapai_count->text =
        "卡牌收集: " + std::to_string(owned) + "/" + std::to_string(handbook::total_kapai);
    text_shoujilv->text = "总收集率: " + std::to_string(handbook::kapai_rate(owned)) + "%";
    text_money->text = std::to_string(ps->money_tianfu());
}

void UI_tianfu::_update_book_info() {
    for (auto* k : kapai) k->_choose_info();
}

// Takes the experience as it stands before any learning, as the starting point for the later bar
// run. The panel refreshes last, when it has both the new id and that figure.
void UI_tianfu::set_id(int v) {
    id_ = v;
    auto* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    kapai_detailed->id = v;
    kapai_detailed->old_player_exp = ps ? ps->player_exp : 0;
    kapai_detailed->_update_info();
}

void UI_tianfu::set_kapai_focusable(bool on) {
    for (auto* k : kapai) {
        k->focus_mode = on ? engine::FocusMode::All : engine::FocusMode::None;
        // Switching the mode off also drops a focus already held, so that no card keeps it behind
        // the panel.
        if (!on) k->release_focus();
    }
}

// Makes the cards focusable again and chooses where the focus lands: the card opened last if it is
// unlocked, otherwise the first unlocked one. With every card locked nothing is focused.
void UI_tianfu::focus_kapai() {
    set_kapai_focusable(true);
    UI_tianfu_kapai* first = nullptr;
    for (auto* k : kapai) {
        if (k->locked()) continue;
        // The loop goes on after noting a first unlocked card, since the last opened one may come
        // later and takes precedence.
        if (k->id == last_kapai) {
            first = k;
            break;
        }
        if (!first) first = k;
    }
    if (first) first->grab_focus();
}

void UI_tianfu::_on_kapai_pressed(int card_id) {
    if (!caozuo || !tree()) return;
    auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju");
    // A level below 0 means the card is not owned; level 0 is owned and opens.
    if (!ps || handbook::kapai_level(*ps, card_id) < 0) return;  // locked cards never open
    tasks.start(open_kapai(card_id), "UI_tianfu:open_kapai");
}

// The grid is shut off first, then the panel filled, shown and focused, and last animated in.
engine::Task<void> UI_tianfu::open_kapai(int card_id) {
    auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju");
    play_once(*tree(), sound_open, 0);
    ps->caozuo_ui_tab = false;
    // Cleared before the wait below, so a second press during the 0.25 s entrance is turned away
    // in _on_kapai_pressed().
    caozuo = false;
    last_kapai = card_id;
    set_kapai_focusable(false);  // keyboard moves stay inside the panel
    set_id(card_id);
    // One panel serves all cards, so flags left from the previous card are reset before it is
    // shown again.
    kapai_detailed->caozuo = true;
    kapai_detailed->add_exp = false;
    kapai_detailed->set_visible(true);
    kapai_detailed->btn_study->grab_focus();
    co_await animation->play_and_wait("kapai_detaile_chuxian");
    // Set once the entrance has ended; until then the confirm and cancel actions have no effect on
    // the panel.
    kapai_detailed->ui_chuxian = true;
}

void UI_tianfu::_anim_book_exp_add(int old_exp, int new_exp) {
    tasks.start(exp_run(old_exp, new_exp), "UI_tianfu:exp_run");
}

// The tween is kept in a member so that exp_run() can wait for it. This moves just the percentage
// text; the figures and the bar have tweens of their own, all one second long.
void UI_tianfu::ui_award_exp(int old_pct, int new_pct) {
    pct_count_ = engine::create_tween(this);
    pct_count_->tween_method([this](double v) { text_exp_bfb->text = whole(v) + "%"; }, old_pct,
                             new_pct, 1.0);
}

void UI_tianfu::ui_award_exp_shuzi(int old_exp, int new_exp) {
    auto* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    // The need is read once and copied into the callback, so the figure behind the slash stays
    // that of the current level for the whole count. Without data it reads 0.
    const std::string need =
        ps && js ? std::to_string(js->level_data.get_int(ps->player_lv, "need_exp")) : "0";
    exp_count_ = engine::create_tween(this);
    exp_count_->tween_method([this, need](double v) { text_exp->text = whole(v) + "/" + need; },
                             old_exp, new_exp, 1.0);
}

// Covers both the running bar and the celebration that may follow it.
bool UI_tianfu::busy() const {
    return exp_runs_ > 0 || celebrating_;
}

engine::Task<void> UI_tianfu::exp_run(int old_exp, int new_exp) {
    // A counter and not a flag, so when two runs overlap the first to end does not make busy()
    // report idle.
    ++exp_runs_;
    auto bar = engine::create_tween(this);
    // Puts the bar back to the old value first, so the run starts there even if the bar already
    // shows something else.
    progress_exp->value = old_exp;
    bar->tween_property(progress_exp, "value", engine::Value(static_cast<double>(new_exp)), 1.0);
    co_await engine::wait_tween(bar);
    // The counts end in the same frame; let them write their last value first.
    co_await engine::wait_tween(pct_count_);
    co_await engine::wait_tween(exp_count_);
    --exp_runs_;
    auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju");
    auto* js = tree()->singleton_as<JsonShuju>("JsonShuju");
    auto* archive = tree()->singleton_as<ArchiveShuju>("ArchiveShuju");
    // Level-ups are applied after the bar and counts have finished, so they run against the old
    // level's need; _update_labels() then switches everything to the new level.
    const int gained = handbook::apply_book_level_ups(*ps, archive, js->level_data);
    _update_labels();
    if (gained > 0) {
        // No wait lies between the decrement of `exp_runs_` and this flag, so busy() does not drop
        // to false between bar and celebration.
        celebrating_ = true;
        caozuo = false;
        // Tells the menu that a level-up is being shown. A page that stands outside a total menu
        // skips this and celebrates all the same.
        if (engine::Node* menu = total_menu())
            menu->set_property("level_up_anim", engine::Value(true));
        play_once(*tree(), sound_levelup, 0, 0.8);
        levelup_sparkle->set_visible(true);
        levelup_sparkle->play();
        // Shows the level reached, not the number gained, so one celebration covers however many
        // levels the run brought.
        text_levelup->text = "Lv" + std::to_string(ps->player_lv);
        obj_levelup->set_visible(true);
        btn_levelup_close->grab_focus();
        animation->play("anim_levelup");
        // The celebration lasts as long as the sparkle; input and focus come back when it reports
        // its end.
        co_await levelup_sparkle->finished;
        levelup_sparkle->set_visible(false);
        celebrating_ = false;
        caozuo = true;
        ps->caozuo_ui_tab = true;
        if (yindao && yindao_bookup) {
            // A tutorial learn that completed a level still ends with the book card.
            caozuo = false;
            add_yindao_card(yindao_book_scene);
        } else {
            focus_kapai();
        }
        // The focus has already been settled, so the player can act during this fade. Hiding has
        // to follow it, or the fade could not be seen.
        co_await animation->play_and_wait("anim_levelup", -1.0);  // backwards
        obj_levelup->set_visible(false);
        co_return;
    }
    // The same choice as after a level-up: a finished tutorial learn leads to the book card,
    // everything else back to the grid.
    if (yindao && yindao_bookup) {
        caozuo = false;
        add_yindao_card(yindao_book_scene);
    } else {
        caozuo = true;
        focus_kapai();
    }
    // Reached when no level was gained; the level-up path sets this flag itself before it returns.
    // It undoes the clearing done in open_kapai().
    ps->caozuo_ui_tab = true;
}

// Does nothing once the panel is hidden, so a repeated press cannot hand input back to the grid a
// second time.
void UI_tianfu::_on_btn_levelup_close_pressed() {
    if (!obj_levelup->visible()) return;
    obj_levelup->set_visible(false);
    caozuo = true;
    focus_kapai();
}

}  // namespace game

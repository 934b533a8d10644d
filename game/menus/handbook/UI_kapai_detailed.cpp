/*
 * Shows one card in detail and lets the player pay to raise its level. _update_info() reads level,
 * cost and balance and sets the look of the learn button; a press, from pointer or confirm, goes
 * through _on_btn_study_pressed() to study(), which books the change and starts the sparkle; the
 * sparkle's end refreshes the panel and opens it again. caozuo is false in between and blocks both
 * learning and closing. Closing hides the panel, and if something was learned it passes the
 * experience gain to the parent page for its animations.
 */
#include "game/menus/handbook/UI_kapai_detailed.h"

#include "engine/anim/skeleton_player.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/progress_bar.h"
#include "game/level/Player.h"
#include "game/level/play_hold.h"
#include "game/menus/handbook/UI_tianfu.h"
#include "game/menus/handbook/handbook_look.h"
#include "game/menus/handbook/tianfu_rules.h"
#include "game/menus/total/page_area.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/scene_links.h"

namespace game {

using engine::Color;
using engine::Rect2;
using handbook::kInk;

namespace {

// The learn button: confirm and cancel with its focus are the panel's, so that
// confirm can explain a refused learn with a notice while the button looks off.
class kapai_study_button : public engine::Button {
public:
    explicit kapai_study_button(UI_kapai_detailed& panel)
        : Button("btn_study", "学习"), panel_(panel) {}
    std::string kind() const override { return "Button"; }
    // Takes pressed confirm and cancel actions for the panel; releases, other actions and pointer
    // events go to the base Button, whose pressed signal arrives as from_confirm false.
    bool gui_event(const engine::InputEvent& ev) override {
        if (ev.type == engine::InputEvent::Type::Action && ev.pressed) {
            if (ev.action == "ui_queren") {
                panel_._on_btn_study_pressed(true);
                return true;
            }
            if (ev.action == "ui_accept") return true;  // Enter raises both: one learn
            if (ev.action == "ui_cancel") {
                panel_._on_btn_close_pressed(true);
                return true;
            }
        }
        return Button::gui_event(ev);
    }

private:
    UI_kapai_detailed& panel_;
};

// Without a running player the notice only goes to the log, once for this key whatever the code.
void raise_notice(engine::SceneTree& t, int code) {
    if (auto* p = level_player(t)) {
        p->ui_tishi(code);
        return;
    }
    engine::log_once(engine::LogLevel::Info, "UI_kapai_detailed:no-player",
                     "handbook: no running player to show notice " + std::to_string(code));
}

void set_button_text_colours(engine::Button& b, const char* outline, const char* colour) {
    b.font.outline_color = handbook::hex_colour(outline);
    b.font.color = handbook::hex_colour(colour);
    for (auto* l : {&b.look_normal, &b.look_hover, &b.look_pressed, &b.look_disabled})
        l->font_color = b.font.color;
}

}  // namespace

// Layout: the card face on the left, the detail column on the right, the close
// button in the top right corner; the panel is centred on the handbook page and
// the page dims under it.
UI_kapai_detailed::UI_kapai_detailed() : Control("kapai_detailed") {
    position = {page_x, page_y};
    // Subtracting each margin twice centres the panel on the page; the dimmer undoes the offset to
    // cover the whole page.
    size = {page_area::width_px - 2 * page_x, page_area::height_px - 2 * page_y};
    set_visible(false);
    // The dimmer takes the pointer off the grid.
    auto* dim = handbook::placed(add_new_child<engine::Panel>("dim"),
                                 {{-page_x, -page_y}, page_area::size});
    dim->style.fill = Color{0.05f, 0.04f, 0.08f, 0.55f};
    dim->mouse_filter = engine::MouseFilter::Stop;
    handbook::card_panel(this, "bg", {{0, 0}, size}, {0.99f, 0.96f, 0.88f, 1.0f});

    handbook::card_panel(this, "face", {{24, 24}, {290, 440}}, handbook::kPaper);
    icon_art = handbook::placed(add_new_child<handbook::kapai_art>("icon"), {{59, 48}, {220, 220}});
    dragon = add_new_child<engine::SkeletonPlayer>("dragon");
    dragon->add_animation("daiji", 2.0);
    dragon->set_visible(false);
    text_name_face = handbook::text_label(this, "text_name_face", "", {{24, 290}, {290, 44}}, 30,
                                          kInk, engine::HAlign::Center);
    text_lv_face = handbook::text_label(this, "text_lv_face", "", {{24, 342}, {290, 30}}, 22, kInk,
                                        engine::HAlign::Center);
    // Shares the place of text_lv_face; _update_info() shows one of the two.
    obj_max = handbook::text_label(this, "obj_max", "MAX", {{24, 340}, {290, 34}}, 28,
                                   Color{0.85f, 0.45f, 0.1f, 1}, engine::HAlign::Center);
    obj_max->style.bold = true;
    progress_lv = handbook::level_bar(this, "progress_lv", {{69, 388}, {200, 14}}, handbook::kGold);

    text_name = handbook::text_label(this, "text_name", "", {{350, 28}, {420, 48}}, 34);
    text_name->style.bold = true;
    text_dengji = handbook::text_label(this, "text_dengji", "", {{350, 78}, {420, 32}}, 22);
    handbook::text_label(this, "title_now", "当前效果", {{350, 120}, {420, 30}}, 22,
                         handbook::kBrown);
    text_now = handbook::text_label(this, "text_now", "", {{350, 150}, {480, 62}}, 22);
    text_now->autowrap = true;
    text_now->valign = engine::VAlign::Top;
    handbook::text_label(this, "title_next", "下级效果", {{350, 220}, {420, 30}}, 22,
                         handbook::kBrown);
    text_next = handbook::text_label(this, "text_next", "", {{350, 250}, {480, 62}}, 22);
    text_next->autowrap = true;
    text_next->valign = engine::VAlign::Top;
    handbook::text_label(this, "title_need", "消耗灵气", {{350, 330}, {120, 34}}, 22,
                         handbook::kBrown);
    text_need = handbook::text_label(this, "text_need", "", {{480, 330}, {200, 34}}, 26);

    btn_study = handbook::placed(add_new_child<kapai_study_button>(*this), {{480, 392}, {200, 60}});
    handbook::style_menu_button(*btn_study);
    btn_study->font.size_px = 28;
    btn_close = handbook::menu_button(this, "btn_close", "×", {{size.x - 66, 14}, {52, 52}});
    btn_close->focus_mode = engine::FocusMode::Click;  // keyboard closes by cancel
    sparkle = handbook::placed(add_new_child<handbook::kapai_sparkle>("sparkle", 0.8),
                               {{24, 34}, {290, 290}});
    sparkle->set_visible(false);

    btn_study->pressed.connect(life(), [this] { _on_btn_study_pressed(false); });
    btn_close->pressed.connect(life(), [this] { _on_btn_close_pressed(false); });
    sparkle->finished.connect(life(), [this] {
        // The refresh comes before caozuo, so the next press is judged by the new level's cost and
        // not by the old one.
        _update_info();
        sparkle->set_visible(false);
        caozuo = true;
        // A press scale of 1.0, set in study(), keeps the buttons from shrinking while the panel
        // is locked; 0.9 brings the effect back.
        btn_study->press_scale = btn_close->press_scale = 0.9;
    });
}

void UI_kapai_detailed::bind_properties(engine::PropertyList& list) {
    Control::bind_properties(list);
    list.add("id", &id);
    list.add("lv", &lv);
    list.add("need_exp", &need_exp);
    list.add("caozuo", &caozuo);
    list.add("old_player_exp", &old_player_exp);
    list.add("add_exp", &add_exp);
    list.add("ui_chuxian", &ui_chuxian);
}

// Null when the parent is not a UI_tianfu; callers check it.
UI_tianfu* UI_kapai_detailed::page() const {
    return dynamic_cast<UI_tianfu*>(parent());
}

void UI_kapai_detailed::set_study_look(bool enabled) {
    study_enabled_ = enabled;
    // Never engine-disabled: a disabled button loses the focus that confirm needs.
    const engine::Color off{0.50f, 0.50f, 0.50f, 1};
    const engine::Color on{0.55f, 0.42f, 0.16f, 1};
    // Grey in normal, hover and pressed alike gives the pointer no response; study_enabled_ is
    // what refuses the press.
    btn_study->look_normal.panel.fill = enabled ? on : off;
    btn_study->look_hover.panel.fill = enabled ? engine::Color{0.64f, 0.50f, 0.20f, 1} : off;
    btn_study->look_pressed.panel.fill = enabled ? engine::Color{0.45f, 0.34f, 0.12f, 1} : off;
    if (enabled)
        set_button_text_colours(*btn_study, "#876b21", "#fffac6");
    else
        set_button_text_colours(*btn_study, "#595959", "#ffffff");
}

// Writes only fields of this panel and its nodes, from the save and the tables, so it can be
// called again after any change.
void UI_kapai_detailed::_update_info() {
    auto* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    if (!ps || !js) return;
    const Table& cards = js->tianfu_list_data;
    const std::string name = cards.get_text(id, "name");
    const int maxlv = static_cast<int>(cards.get_int(id, "maxlv"));
    text_name_face->text = name;
    text_name->text = name;

    // The animation's base place (-270, 90) is the card face's centre here.
    handbook::show_kapai_picture(cards, id, *icon_art, *dragon);

    // A negative level counts as 0, shown as not learned.
    lv = std::max(0, handbook::kapai_level(*ps, id));
    const std::string lv_text = std::to_string(lv) + "/" + std::to_string(maxlv);
    text_lv_face->text = lv_text;
    progress_lv->max_value = maxlv;
    progress_lv->value = lv;
    text_dengji->text = "等级：" + lv_text;
    const Json* now = lv > 0 ? js->tianfu_level(id, lv) : nullptr;
    text_now->text = lv == 0 ? "尚未学习" : now ? json_text(*now, "desc") : "";

    // The top level ends here, before the next level's record is looked up: at level 5 of 5 the
    // cost is 0 and the button is off.
    if (lv >= maxlv) {
        obj_max->set_visible(true);
        text_lv_face->set_visible(false);
        text_next->text = dashes_effect;
        text_need->text = dashes_cost;
        text_need->style.color = kInk;
        btn_study->text = "已达上限";
        set_study_look(false);
        need_exp = 0;
        return;
    }
    obj_max->set_visible(false);
    text_lv_face->set_visible(true);
    const Json* next = js->tianfu_level(id, lv + 1);
    if (!next)
        engine::log_once(engine::LogLevel::Warning,
                         "UI_kapai_detailed:" + std::to_string(id) + ":" + std::to_string(lv + 1),
                         "handbook: tianfu_lvup.json: no record for card " + std::to_string(id) +
                             " level " + std::to_string(lv + 1) + "; the learn is refused");
    // A missing record also yields cost 0, so need_exp alone cannot tell a free level from an
    // absent one; affordable tests the record too.
    need_exp = next ? static_cast<int>(json_int(*next, "needexp")) : 0;
    text_next->text = next ? json_text(*next, "desc") : "";
    text_need->text = std::to_string(need_exp);
    btn_study->text = lv == 0 ? "学习" : "升级";
    // A balance equal to the cost is enough: 50 against 50 leaves 0.
    const bool affordable = next && ps->money_tianfu() >= need_exp;
    text_need->style.color = handbook::hex_colour(affordable ? "#000000" : "#ff0000");
    set_study_look(affordable);
}

// Confirm and pointer part here: confirm gets a notice at the top level or when money is short,
// the pointer is refused silently.
void UI_kapai_detailed::_on_btn_study_pressed(bool from_confirm) {
    if (!caozuo || !tree()) return;
    auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju");
    auto* js = tree()->singleton_as<JsonShuju>("JsonShuju");
    if (!ps || !js) return;
    if (from_confirm) {
        // ui_chuxian must be on for confirm to act; a pointer press does not need it.
        if (!ui_chuxian) return;
        const int maxlv = static_cast<int>(js->tianfu_list_data.get_int(id, "maxlv"));
        if (lv >= maxlv) {
            raise_notice(*tree(), tishi_top_level);
            return;
        }
        if (ps->money_tianfu() < need_exp) {
            raise_notice(*tree(), tishi_no_money);
            return;
        }
    }
    // It also stops a confirm for a level without a record: need_exp is 0 there, so the money
    // check has passed.
    if (!study_enabled_) return;  // the pointer on a button that looks off
    tasks.start(study(), "kapai_study");
}

// Nothing is awaited here, so payment, level and experience change in one step. With a balance of
// 120, cost 50 and level 2, it leaves 70 and level 3, and player_exp grows by 50.
engine::Task<void> UI_kapai_detailed::study() {
    auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju");
    auto* js = tree()->singleton_as<JsonShuju>("JsonShuju");
    caozuo = false;
    btn_study->press_scale = btn_close->press_scale = 1.0;
    const int cost = need_exp;
    ps->set_money_tianfu(ps->money_tianfu() - cost);
    // The field lv stays at the old level until the sparkle's end calls _update_info().
    const int new_lv = lv + 1;
    handbook::set_kapai_level(*ps, id, new_lv);
    ps->player_exp += cost;  // the currency spent becomes handbook experience
    // Remembered until the close, so several learns in one visit are shown to the page as one
    // gain.
    add_exp = true;
    play_once(*tree(), sound_close, 0);
    if (UI_tianfu* p = page(); p && p->text_money)
        p->text_money->text = std::to_string(ps->money_tianfu());
    if (const Json* rec = js->tianfu_level(id, new_lv)) handbook::apply_tianfu_effect(*ps, *rec);
    sparkle->set_visible(true);
    sparkle->play();
    play_once(*tree(), sound_lvup, -5);
    co_return;  // the sparkle's end gives the panel back
}

void UI_kapai_detailed::_on_btn_close_pressed(bool from_cancel) {
    // A hidden panel ignores the call, so a close cannot run twice.
    if (!caozuo || !tree() || !visible()) return;
    if (from_cancel) {
        if (!ui_chuxian) return;
        // Cleared so that cancel and confirm do nothing on a panel that has been closed by cancel.
        ui_chuxian = false;
    }
    auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju");
    UI_tianfu* p = page();
    set_visible(false);
    play_once(*tree(), sound_close, 10);
    // After a learn the page is told to animate the gain, and control is not returned here;
    // without one, the two flags in the else branch return it at once.
    if (add_exp && ps && p) {
        const double max = p->progress_exp ? p->progress_exp->max_value : 0.0;
        // The old share is read from the bar before _anim_book_exp_add() is called, so that call
        // cannot alter it.
        const double present = p->progress_exp ? p->progress_exp->value : 0.0;
        // The percentages are cut to whole numbers and are 0 when there is no bar or its maximum
        // is 0. With max 200, value 45 gives 22; player_exp 230 gives 115, held at 100.
        const int old_pct = max > 0 ? static_cast<int>(present * 100 / max) : 0;
        const int new_pct =
            max > 0 ? std::min(100, static_cast<int>(ps->player_exp * 100 / max)) : 0;
        p->_anim_book_exp_add(old_player_exp, ps->player_exp);
        p->ui_award_exp(old_pct, new_pct);
        p->ui_award_exp_shuzi(old_player_exp, ps->player_exp);
        if (p->yindao) {
            if (p->obj_jiantou) p->obj_jiantou->set_visible(false);
            p->yindao_bookup = true;
        }
        add_exp = false;
    } else {
        if (ps) ps->caozuo_ui_tab = true;
        if (p) p->caozuo = true;
    }
    if (p) {
        p->_update_book_info();
        // Focus returns to the cards only if the page can act; after a learn that depends on its
        // caozuo at this point.
        if (p->caozuo) p->focus_kapai();
    }
}

}  // namespace game

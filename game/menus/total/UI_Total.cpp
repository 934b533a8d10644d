/*
 * Runs the total menu: a tab bar over one page area, with a close button and a tutorial mode
 * layered on top. The constructor builds the controls, and ready() takes play, unlocks tabs from
 * PlayerShuju and opens the page for the current id. Tab buttons, the shoulder actions and the
 * tutorial's button all switch pages through _on_tab_from_id(). The shared gate caozuo_ui_tab
 * blocks the tab actions and closing while a page or close() holds it false. close() fades the
 * menu out, then returns play or passes it to the tutorial's cutscene.
 */
#include "game/menus/total/UI_Total.h"

#include <algorithm>

#include "engine/anim/animation_player.h"
#include "engine/core/scene_tree.h"
#include "engine/render/screen_environment.h"
#include "engine/render/sprite.h"
#include "engine/ui/panel.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/main_ui.h"
#include "game/level/play_hold.h"
#include "game/menus/total/UI_tab_one.h"
#include "game/menus/total/page_area.h"
#include "game/menus/total/total_look.h"
#include "game/state/ArchiveShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/scene_links.h"

namespace game {

using engine::Rect2;

namespace {

// One tab of the bar: glyph and name go to its UI_tab_one, and scene is the page that page_scene()
// hands out.
struct TabInfo {
    const char* glyph;
    const char* name;
    const char* scene;
};

// Index 0 is tab 1.
constexpr TabInfo kTabs[UI_Total::tab_count] = {
    {"sword", "属性", "scenes/UI/gongneng/UI_state"},
    {"menu", "手册", "scenes/UI/gongneng/UI_tianfu"},
    {"star", "成就", "scenes/UI/gongneng/UI_archive"},
    {"spirit", "树灵", "scenes/UI/gongneng/UI_shuling/UI_shuling"},
    {"shield", "套装", "scenes/UI/gongneng/UI_suit_booktotal"},
    {"world", "图鉴", "scenes/UI/gongneng/UI_screen_booktotal"},
    {"hourglass", "记忆", "scenes/UI/gongneng/UI_jiyi_booktotal"},
    {"map_on", "任务", "scenes/UI/gongneng/UI_quest/UI_quest_total"},
};

// Tab t starts at kTabLeft + (t - 1) * (width + kTabGap), so tab 1 sits at x = 90 and each later
// one a tab width plus 8 px further right.
constexpr double kTabGap = 8;
constexpr double kTabLeft = 90;
constexpr double kTabTop = 42;

}  // namespace

const char* UI_Total::page_scene(int tab) {
    return tab >= 1 && tab <= tab_count ? kTabs[tab - 1].scene : "";
}

UI_Total::UI_Total() : CanvasLayer(kind_name) {
    layer = 20;  // above the HUD, whose child it usually is
    build();
    build_animations();
    set_process(true);
}

void UI_Total::build() {
    panel = total_look::placed(add_new_child<engine::Control>("panel"), Rect2{{0, 0}, {1280, 720}});
    panel->mouse_filter = engine::MouseFilter::Stop;  // the level below takes no clicks
    auto* shade = total_look::placed(
        panel->add_new_child<engine::ColorRect>("shade", engine::Color{0.02f, 0.02f, 0.05f, 0.55f}),
        Rect2{{0, 0}, {1280, 720}});
    shade->mouse_filter = engine::MouseFilter::Ignore;
    total_look::panel(panel, "bg", Rect2{{60, 28}, {1160, 664}});

    for (int t = 1; t <= tab_count; ++t) {
        auto* w = panel->add_new_child<UI_tab_one>(t, kTabs[t - 1].glyph, kTabs[t - 1].name);
        w->position = {kTabLeft + (t - 1) * (UI_tab_one::width_px + kTabGap), kTabTop};
        tabs_[t - 1] = w;
    }
    // The badge hangs on the button of tab 3 (index 2), the achievements tab, so it can only be
    // made once the loop above has filled tabs_.
    icon_tishi = total_look::placed(tabs_[2]->btn->add_new_child<HudIcon>("icon_tishi", "badge"),
                                    Rect2{{UI_tab_one::width_px - 34, 2}, {22, 22}});
    icon_tishi->set_visible(false);

    // The tutorial's own bar: one button over the handbook tab.
    btn_yindao_book =
        total_look::button(panel, "btn_yindao_book", "", Rect2{tabs_[1]->position, tabs_[1]->size},
                           engine::FocusMode::None);
    btn_yindao_book->look_normal.panel.fill = engine::Color{0.88f, 0.86f, 0.52f, 0.22f};
    btn_yindao_book->look_normal.panel.border = total_look::colour("#e0db85");
    btn_yindao_book->look_normal.panel.border_px = 3;
    btn_yindao_book->set_visible(false);

    btn_close = total_look::button(panel, "btn_close", "关闭", Rect2{{1090, 54}, {104, 50}},
                                   engine::FocusMode::Click);
    total_look::panel(panel, "line", Rect2{{84, 126}, {1112, 2}}, engine::Color{1, 1, 1, 0.25f});

    obj_ctl_gongneng = total_look::placed(panel->add_new_child<engine::Control>("obj_ctl_gongneng"),
                                          Rect2{page_area::menu_position, page_area::size});
    obj_ctl_gongneng->mouse_filter = engine::MouseFilter::Ignore;

    auto* hint =
        total_look::label(panel, "hint", "LB / RB · PageUp / PageDown 切换    Esc · B 关闭",
                          Rect2{{90, 650}, {1100, 32}}, 18, engine::HAlign::Right);
    hint->style.color = total_look::dim;

    animation = add_new_child<engine::AnimationPlayer>("animation");
    // The player is a child of the menu, so ".." makes the track paths below start at the menu
    // itself, as in "panel/btn_close". Renaming a control in build() breaks the tracks that name
    // it.
    animation->root_node = "..";
}

void UI_Total::build_animations() {
    auto& xiaoshi = animation->add_animation("xiaoshi", 0.25);
    xiaoshi.add_value_track("panel:modulate:a").add_key(0.0, 1.0).add_key(0.25, 0.0);
    // Tutorial: the handbook button pulses in, fades away once the handbook opens;
    // "yindao_2" and "yindao_3" are short flashes of the page area and the close button.
    auto& y1 = animation->add_animation("yindao_1", 0.6);
    y1.add_value_track("panel/btn_yindao_book:visible", engine::Animation::Interpolation::Discrete)
        .add_key(0.0, true);
    y1.add_value_track("panel/btn_yindao_book:modulate:a").add_key(0.0, 0.0).add_key(0.6, 1.0);
    // The button is hidden outright at 0.3 s, when its alpha reaches 0, so no invisible button is
    // left lying over the handbook tab.
    auto& y1x = animation->add_animation("yindao_1_xiaoshi", 0.3);
    y1x.add_value_track("panel/btn_yindao_book:modulate:a").add_key(0.0, 1.0).add_key(0.3, 0.0);
    y1x.add_value_track("panel/btn_yindao_book:visible", engine::Animation::Interpolation::Discrete)
        .add_key(0.0, true)
        .add_key(0.3, false);
    auto& y2 = animation->add_animation("yindao_2", 0.3);
    y2.add_value_track("panel/obj_ctl_gongneng:modulate:a").add_key(0.0, 0.6).add_key(0.3, 1.0);
    auto& y3 = animation->add_animation("yindao_3", 0.4);
    y3.add_value_track("panel/btn_close:scale")
        .add_key(0.0, engine::Vec2{1.12, 1.12})
        .add_key(0.4, engine::Vec2{1, 1});
}

void UI_Total::bind_properties(engine::PropertyList& list) {
    CanvasLayer::bind_properties(list);
    list.add("id", &id);
    list.add("yindao", &yindao);
    list.add("yindao_jindu", &yindao_jindu);
    list.add("yindao_qiehuan", &yindao_qiehuan);
    list.add("level_up_anim", &level_up_anim);
}

// Takes the tab's number, 1 to 8, and gives null for anything else; _on_tab_from_id() relies on
// that to refuse a bad number.
UI_tab_one* UI_Total::tab(int tab_id) const {
    return tab_id >= 1 && tab_id <= tab_count ? tabs_[tab_id - 1] : nullptr;
}

// Signals are connected and play is taken before the first page opens. Tabs 1 and 8 are unlocked
// even without a PlayerShuju; the others depend on its flags. The page opened is that of id, so a
// caller who wants another tab sets id beforehand.
void UI_Total::ready() {
    for (UI_tab_one* w : tabs_) w->from_id.connect(life(), [this](int t) { _on_tab_from_id(t); });
    btn_close->pressed.connect(life(), [this] { _on_btn_close_pressed(); });
    btn_yindao_book->pressed.connect(life(), [this] { _on_btn_yindao_book_pressed(); });
    animation->animation_finished.connect(
        life(), [this](const std::string& name) { _on_animation_finished(name); });
    add_method("_tab_tishi", [this](const engine::Array&) { _tab_tishi(); });

    if (tree())
        hold_ =
            PlayHold::take(*tree(), {.action_on = true, .blur_off = true, .foreground_back = true});
    PlayerShuju* ps = tree() ? total_look::shuju(*tree()) : nullptr;
    tab(1)->set_jiesuo(true);
    tab(8)->set_jiesuo(true);
    if (ps) {
        if (ps->jiesuo_book) {
            tab(2)->set_jiesuo(true);
            // notjiesuo lists the tabs the shoulder actions may stop on. Tabs 2, 3 and 4 join it
            // only when unlocked; the order of the list does not matter, because normalise()
            // searches it by value.
            notjiesuo.push_back(2);
        }
        if (ps->jiesuo_tree()) {
            tab(4)->set_jiesuo(true);
            notjiesuo.push_back(4);
        }
        tab(5)->set_jiesuo(ps->jiesuo_suit);
        tab(6)->set_jiesuo(ps->jiesuo_screen);
        tab(7)->set_jiesuo(ps->jiesuo_jiyi);
        if (ps->jiesuo_archive()) {
            tab(3)->set_jiesuo(true);
            notjiesuo.push_back(3);
        }
    }
    _tab_tishi();
    _on_tab_from_id(id);
    if (yindao) {
        // build() gave this button no focus mode; it takes clicks only in the tutorial, where
        // "yindao_1" makes it visible.
        btn_yindao_book->focus_mode = engine::FocusMode::Click;
        animation->play("yindao_1");
    }
}

// Hides the badge first, so every early return leaves it off. It shows when achievements are
// unlocked and at least one count is above zero: counts of 0, 0, 2 show it, all zeros do not.
// ready() also registers it as a method, so it can be called by name.
void UI_Total::_tab_tishi() {
    icon_tishi->set_visible(false);
    if (!tree()) return;
    auto* ps = total_look::shuju(*tree());
    auto* archive = tree()->singleton_as<ArchiveShuju>("ArchiveShuju");
    if (!ps || !archive || !ps->jiesuo_archive()) return;
    const bool any = std::any_of(archive->ui_tishi.begin(), archive->ui_tishi.end(),
                                 [](int n) { return n > 0; });
    icon_tishi->set_visible(any);
}

// Queues the open page for deletion, marks the tabs, then instances and adds the new page. There
// is no check for the tab already open, so choosing it again builds its page afresh. An invalid
// number returns before anything is touched, leaving the current page in place.
void UI_Total::_on_tab_from_id(int t) {
    if (!tab(t) || !tree()) return;
    for (engine::Node* page : obj_ctl_gongneng->children()) page->queue_free();
    for (engine::Node* n : tree()->get_nodes_in_group(UI_tab_one::group)) {
        auto* w = dynamic_cast<UI_tab_one*>(n);
        if (!w || !is_ancestor_of(w)) continue;  // another menu's tabs are not ours
        // The opened tab's now_xuanzhong is not set here, only cleared on the others;
        // _on_btn_yindao_book_pressed() sets it before calling.
        if (w->id == t) {
            w->set_choose(true);
        } else {
            w->now_xuanzhong = false;
            w->set_choose(false);
        }
    }
    std::unique_ptr<engine::Node> page = instance_scene(*tree(), page_scene(t));
    if (!page) {
        // not built yet: an empty page, so the bar still works
        auto empty = std::make_unique<engine::Control>("empty_page");
        empty->size = obj_ctl_gongneng->size;
        empty->mouse_filter = engine::MouseFilter::Ignore;
        page = std::move(empty);
    }
    // Opening the handbook in stage 1 fades the tutorial button and shuts the right tab action
    // through yindao_qiehuan. The page starts with caozuo false and gets it back when "yindao_2"
    // ends. These properties are set before add_child(), so the page already has them when it
    // enters the tree.
    if (t == 2 && yindao && yindao_jindu == 1) {
        animation->play("yindao_1_xiaoshi");
        page->set_property("caozuo", engine::Value(false));
        page->set_property("yindao", engine::Value(true));
        yindao_qiehuan = false;
    }
    if (t == 4) page->set_property("onoff_caozuo", engine::Value(false));
    obj_ctl_gongneng->add_child(std::move(page));
}

// The wrap comes before the lookup, so the caller may pass a number one past either end. With
// visited {1, 5, 6, 7, 8}, a right step from tab 1 enters with 2, passes 2, 3 and 4, and returns
// 5; a left step from tab 1 enters with 0, wraps to 8 and returns 8. The step must not be 0, or
// the search would stay on one tab.
int UI_Total::normalise(int tab_id, int step, const std::vector<int>& visited) {
    // Tab 1 is always visited, so this ends within one round.
    for (int round = 0; round <= tab_count; ++round) {
        if (tab_id > tab_count) tab_id = 1;
        if (tab_id < 1) tab_id = tab_count;
        if (std::find(visited.begin(), visited.end(), tab_id) != visited.end()) return tab_id;
        tab_id += step;
    }
    return 1;
}

void UI_Total::tab_action(int step) {
    id = normalise(id + step, step, notjiesuo);
    _on_tab_from_id(id);
    if (tree()) play_once(*tree(), total_look::tab_sound, 0);
}

// A true result also proves that PlayerShuju exists. close() uses it without a check, so close()
// may only be started after this has returned true.
bool UI_Total::closing_allowed() const {
    auto* ps = tree() ? total_look::shuju(*tree()) : nullptr;
    return ps && ps->caozuo_ui_tab && (!yindao || yindao_jindu == 2);
}

void UI_Total::process(double) {
    if (!tree()) return;
    // The close button shrinks under a press only when the press would be accepted.
    btn_close->press_scale = closing_allowed() ? 0.95 : 1.0;
    const auto& in = tree()->input();
    auto* ps = total_look::shuju(*tree());
    const bool open = ps && ps->caozuo_ui_tab;
    if (in.is_action_just_pressed("ui_cancel")) {
        if (closing_allowed()) tasks.start(close(), "UI_Total close");
    } else if (in.is_action_just_pressed("ui_total_tag_left")) {
        if (open && !yindao) tab_action(-1);
    } else if (in.is_action_just_pressed("ui_total_tag_right")) {
        // In the tutorial this works for the step into the handbook: _on_tab_from_id(2) then
        // clears yindao_qiehuan, and further right presses are refused while it stays false. The
        // left action is refused for the whole tutorial.
        if (open && (!yindao || (yindao_jindu == 1 && yindao_qiehuan))) tab_action(+1);
    }
}

void UI_Total::_on_btn_close_pressed() {
    if (closing_allowed()) tasks.start(close(), "UI_Total close");
}

void UI_Total::_on_btn_yindao_book_pressed() {
    if (!tree()) return;
    btn_yindao_book->disabled = true;
    play_once(*tree(), total_look::tab_sound, 0);
    tab(2)->now_xuanzhong = true;
    _on_tab_from_id(2);
}

// The tutorial advances by animation names: the end of "yindao_2" lets the page take input, and
// the end of "yindao_3" enters stage 2, which closing_allowed() waits for.
void UI_Total::_on_animation_finished(const std::string& name) {
    if (name == "yindao_3") {
        yindao_jindu = 2;
    } else if (name == "yindao_2") {
        for (engine::Node* page : obj_ctl_gongneng->children())
            page->set_property("caozuo", engine::Value(true));
    }
}

// Shutting caozuo_ui_tab makes closing_allowed() false for the 0.25 s fade, so close() cannot be
// started twice. closing_ records that this menu shut the gate, which lets exit_tree() reopen it
// if the menu leaves the tree before the fade ends.
engine::Task<void> UI_Total::close() {
    engine::SceneTree& t = *tree();
    auto* ps = total_look::shuju(t);
    ps->caozuo_ui_tab = false;  // a second close or a tab change waits for the end
    closing_ = true;
    play_once(t, total_look::panel_sound, 0);
    co_await animation->play_and_wait("xiaoshi");

    // Outside the tutorial the cutscene is never raised, because yindao is tested first. If no
    // cutscene takes over, the whole hold is returned; otherwise only the blur and the foreground
    // picture are, while the HUD and the player's state are left to the cutscene.
    if (yindao && total_look::raise_running_cutscene(t)) {
        // the cutscene goes on and gives the rest back itself
        hold_.hand_over();
        give_play_back(
            t,
            {.blur_off = true, .foreground_back = true, .hud_back = false, .player_idle = false});
    } else {
        hold_.give_back();
    }
    Guanqia_1* level = Guanqia_1::running(t);
    // Comes after play has been returned, so the level-up does not start while the menu still
    // holds the player.
    if (level_up_anim && level && level->player) level->player->_level_up();
    ps->caozuo_ui_tab = true;
    closing_ = false;
    queue_free();
}

// Acts only when closing_ is set; a gate that this menu did not shut is left as it is.
void UI_Total::exit_tree() {
    // Freed in mid-close (a scene change): the gate must not stay shut for the next menu.
    if (closing_ && tree())
        if (auto* ps = total_look::shuju(*tree())) ps->caozuo_ui_tab = true;
}

}  // namespace game

/*
 * Switches the quest screen between its three pages. A heading press emits its quest_type through
 * from_id and a tab action steps id; both end in _on_biaoti_from_id, which queues the old page for
 * freeing, repaints the headings and builds the new page in obj_content. UI_quest_total's ready
 * opens the first page the same way, from id, so id must be set by then. The gate caozuo_ui_tab is
 * only read here; while it is shut, both ways of switching are held.
 */
#include "game/menus/total/UI_quest_total.h"

#include "engine/core/scene_tree.h"
#include "game/level/play_hold.h"
#include "game/menus/total/page_area.h"
#include "game/menus/total/total_look.h"
#include "game/state/PlayerShuju.h"
#include "game/state/scene_links.h"

namespace game {

using engine::Rect2;

// ---- the heading -------------------------------------------------------------------

Btn_biaoti::Btn_biaoti(int type, const std::string& text) : Control(kind_name), quest_type(type) {
    size = {180, 52};
    mouse_filter = engine::MouseFilter::Ignore;
    tab_image = total_look::panel(this, "tab_image", Rect2{{0, 0}, size},
                                  engine::Color{0.0f, 0.88f, 1.0f, 0.14f});
    tab_image->style.border = total_look::colour("#00e1ff");
    tab_image->style.border_px = 2;
    btn = total_look::hit_button(this, "Button", Rect2{{0, 0}, size});
    label = total_look::label(this, "label", text, Rect2{{0, 0}, size}, 24, engine::HAlign::Center);
    set_choose(false);
}

void Btn_biaoti::ready() {
    add_to_group(group);
    btn->pressed.connect(life(), [this] { _on_Button_pressed(); });
}

void Btn_biaoti::bind_properties(engine::PropertyList& list) {
    Control::bind_properties(list);
    list.add("quest_type", &quest_type);
    list.add("now_choose", &now_choose);
    // Goes through set_choose so that a write repaints; now_choose above is written straight and
    // paints nothing, so it has to be set first.
    list.add(
        "choose", [this] { return engine::Value(choose_); },
        [this](const engine::Value& v) {
            set_choose(v.as_bool());
            return true;
        });
}

void Btn_biaoti::set_choose(bool v) {
    choose_ = v;
    tab_image->set_visible(now_choose);
    label->style.color = total_look::colour(now_choose ? "00e1ff" : "ffffff");
}

void Btn_biaoti::_on_Button_pressed() {
    if (!tree()) return;
    auto* ps = total_look::shuju(*tree());
    if (now_choose || !ps || !ps->caozuo_ui_tab) return;
    now_choose = true;
    play_once(*tree(), total_look::tab_sound, 0);
    from_id.emit(quest_type);
}

// ---- the screen --------------------------------------------------------------------

UI_quest_total::UI_quest_total() : Control(kind_name) {
    size = page_area::size;
    mouse_filter = engine::MouseFilter::Ignore;
    const char* names[3] = {"主线任务", "支线任务", "藏宝图"};
    for (int t = 1; t <= 3; ++t) {
        auto* h = add_new_child<Btn_biaoti>(t, names[t - 1]);
        // Headings are 180 wide on a step of 192, so they stand at 0, 192 and 384 with gaps of 12.
        h->position = {(t - 1) * 192.0, 0};
        headings_[t - 1] = h;
    }
    auto* keys = total_look::label(this, "keys", "Q / E · LT / RT 切换主线与支线",
                                   Rect2{{600, 0}, {500, 52}}, 18, engine::HAlign::Right);
    keys->style.color = total_look::dim;
    obj_content = total_look::placed(add_new_child<engine::Control>("obj_content"),
                                     Rect2{{0, 64}, {1100, 444}});
    obj_content->mouse_filter = engine::MouseFilter::Ignore;
    obj_tishi = total_look::label(this, "obj_tishi", "选择任务查看详情",
                                  Rect2{{0, 470}, {1100, 36}}, 18, engine::HAlign::Center);
    set_process(true);
}

void UI_quest_total::bind_properties(engine::PropertyList& list) {
    Control::bind_properties(list);
    list.add("id", &id);
}

Btn_biaoti* UI_quest_total::heading(int tab) const {
    return tab >= 1 && tab <= 3 ? headings_[tab - 1] : nullptr;
}

void UI_quest_total::ready() {
    for (Btn_biaoti* h : headings_)
        h->from_id.connect(life(), [this](int t) { _on_biaoti_from_id(t); });
    _on_biaoti_from_id(id);
}

void UI_quest_total::_on_biaoti_from_id(int t) {
    // A tab outside 1 to 3 has no heading, so the call returns with the open page untouched.
    if (!tree() || !heading(t)) return;
    for (engine::Node* page : obj_content->children()) page->queue_free();
    for (engine::Node* n : tree()->get_nodes_in_group(Btn_biaoti::group)) {
        auto* h = dynamic_cast<Btn_biaoti*>(n);
        // The group covers the whole tree, so headings outside this screen are passed over.
        if (!h || !is_ancestor_of(h)) continue;
        // now_choose goes first because set_choose paints from it, not from its argument.
        h->now_choose = h->quest_type == t;
        h->set_choose(h->now_choose);
    }
    std::unique_ptr<engine::Node> page;
    if (t == 1) {
        page = instance_scene(*tree(), zhuxian_scene);
        auto* ps = total_look::shuju(*tree());
        // The page reads id in its ready, so it is set before add_child; 0 makes the page show its
        // empty notice.
        if (page) page->set_property("id", engine::Value(ps ? ps->quest_zhuid : 0));
    } else {
        page = instance_scene(*tree(), t == 2 ? zhixian_scene : cbt_scene);
    }
    if (page) obj_content->add_child(std::move(page));
    obj_tishi->set_visible(false);
}

void UI_quest_total::process(double) {
    if (!tree()) return;
    auto* ps = total_look::shuju(*tree());
    if (!ps || !ps->caozuo_ui_tab) return;
    const auto& in = tree()->input();
    int step = 0;
    if (in.is_action_just_pressed("ui_tag_up"))
        step = -1;
    else if (in.is_action_just_pressed("ui_tag_down"))
        step = +1;
    // Without a press the frame ends here; going on would rebuild the page every frame.
    if (step == 0) return;
    id += step;
    // The keys wrap within tabs 1 and 2: from 2 a step of +1 gives 3 and lands on 1, from 1 a step
    // of -1 gives 0 and lands on 2.
    if (id > 2) id = 1;
    if (id < 1) id = 2;
    _on_biaoti_from_id(id);
    play_once(*tree(), total_look::tab_sound, 0);
}

}  // namespace game

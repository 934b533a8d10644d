/*
 * Runs a dialogue box that types out table lines one by one, takes presses, opens option menus and
 * reports when it has closed. Playing "duihua" opens it; when that ends, show_or_close either
 * shows the line `dialog_id` or plays "xiaoshi", whose end leads to closing(). A line ends by its
 * typing tween or by a press, both through end_of_line, and the next press moves to the following
 * id. `caozuo` is the gate for presses and `closing_` blocks them while the box fades out. A box
 * that is not freed at its close can be opened again for the next group of lines.
 */
#include "game/menus/dialogue/UI_duihua.h"

#include <algorithm>

#include "engine/anim/animation_player.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "game/menus/dialogue/dialogue_look.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/dialog_next.h"
#include "game/state/scene_links.h"

namespace game {

using engine::Rect2;
using engine::Value;
namespace look = dialogue_look;

namespace {

// The line's record; an id missing from the table logs once and reads as zeros
// (an empty line, a group of no lines), so the box still closes.
const Json& line_record(engine::SceneTree* tree, int id) {
    // Static because the function returns a reference, which has to outlive the call.
    static const Json empty = Json::object();
    auto* js = tree ? tree->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    return js ? js->dialog_group_data.record(id) : empty;
}

// The figure of a speaker the row names but gives no portrait for: the NPC
// table's model for that name, else a villager.
std::string speaker_figure(engine::SceneTree* tree, const std::string& name) {
    // Goes through the NPC table and takes the first record with that name, so of two NPCs sharing
    // a name the first one met decides. An empty name skips the search and gives "npc".
    auto* js = tree ? tree->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    if (js && !name.empty())
        for (const auto& [key, rec] : js->npc_data.data().items())
            if (json_text(rec, "name") == name) return json_text(rec, "modle_path");
    return "npc";
}

}  // namespace

UI_duihua::UI_duihua() : CanvasLayer(kind_name) {
    layer = 20;
    build();
    build_animations();
}

void UI_duihua::build() {
    duihua_root = look::placed(add_new_child<engine::Control>("duihua_root"), {0, 0, 1280, 720});
    duihua_root->mouse_filter = engine::MouseFilter::Ignore;
    duihua_root->set_visible(false);  // closed until "duihua"

    diban = look::placed(duihua_root->add_new_child<engine::Panel>("diban"), {0, 0, 1280, 720});
    diban->style.fill = {0, 0, 0, 0.35f};
    diban->mouse_filter = engine::MouseFilter::Ignore;

    icon_banshen = look::placed(
        duihua_root->add_new_child<look::banshen_picture>("icon_banshen", "player", false),
        {60, 170, 340, 350});
    icon_banshen2 = look::placed(
        duihua_root->add_new_child<look::banshen_picture>("icon_banshen2", "npc", true),
        {880, 170, 340, 350});
    icon_banshen->portrait = true;
    icon_banshen2->portrait = true;

    text_panel = look::panel(*duihua_root, "text_panel", {120, 520, 1040, 180});
    Text_Dialog = look::placed(text_panel->add_new_child<engine::RichTextLabel>("Text_Dialog"),
                               {40, 36, 960, 104});
    Text_Dialog->style.size_px = 28;
    Text_Dialog->style.color = look::cream;
    Text_Dialog->line_spacing_px = 8;
    Text_Dialog->mouse_filter = engine::MouseFilter::Ignore;
    yindao_row = look::label(*text_panel, "yindao_row", "点击屏幕或按确认键继续",
                             {520, 142, 450, 30}, 18, engine::HAlign::Right);
    yindao_row->modulate = {1, 1, 1, 0.8f};
    icon_next =
        look::placed(text_panel->add_new_child<look::next_icon>("icon_next"), {990, 150, 24, 16});

    name_plate = look::panel(*duihua_root, "name_plate", {150, 492, 220, 50});
    name_plate->style.fill = {0.30f, 0.22f, 0.36f, 0.96f};
    Text_Name =
        look::label(*name_plate, "Text_Name", "", {0, 0, 220, 50}, 26, engine::HAlign::Center);
    Text_Name->style.color = look::gold;

    // Above everything else of the box: a press anywhere advances.
    btn_duihua =
        look::placed(duihua_root->add_new_child<engine::Button>("btn_duihua"), {0, 0, 1280, 720});
    btn_duihua->focus_mode = engine::FocusMode::All;
    // arrows must not carry the confirm away from the box
    for (std::string* n : {&btn_duihua->focus_neighbour_left, &btn_duihua->focus_neighbour_top,
                           &btn_duihua->focus_neighbour_right, &btn_duihua->focus_neighbour_bottom,
                           &btn_duihua->focus_next, &btn_duihua->focus_previous})
        *n = ".";
    btn_duihua->show_focus = false;
    btn_duihua->press_scale = 1.0;
    btn_duihua->look_normal.panel = {};
    btn_duihua->look_hover = btn_duihua->look_pressed = btn_duihua->look_normal;
    // The connection is tied to life(), so the handler, which captures this, is not called once
    // the box is gone.
    btn_duihua->pressed.connect(life(), [this] { _on_Button_pressed(); });

    animtionplayer = add_new_child<engine::AnimationPlayer>("animtionplayer");
    animtionplayer->animation_finished.connect(
        life(), [this](const std::string& name) { _on_animtionplayer_animation_finished(name); });
}

// Opening shows the root at time 0, fades it in over 0.25 s and lifts the text panel 30 px to its
// place. Closing fades for 0.2 s and hides the root only at the end; hiding it sooner would cut
// the fade short. Track paths use the node names given in build(), so a renamed node needs its
// path changed too.
void UI_duihua::build_animations() {
    using I = engine::Animation::Interpolation;
    auto& open = animtionplayer->add_animation("duihua", 0.25);
    open.add_value_track("duihua_root:visible", I::Discrete).add_key(0.0, true);
    open.add_value_track("duihua_root/diban:visible", I::Discrete).add_key(0.0, true);
    open.add_value_track("duihua_root:modulate:a").add_key(0.0, 0.0).add_key(0.25, 1.0);
    open.add_value_track("duihua_root/text_panel:position")
        .add_key(0.0, engine::Vec2{120, 550})
        .add_key(0.25, engine::Vec2{120, 520});

    auto& close = animtionplayer->add_animation("xiaoshi", 0.2);
    close.add_value_track("duihua_root:modulate:a").add_key(0.0, 1.0).add_key(0.2, 0.0);
    close.add_value_track("duihua_root:visible", I::Discrete).add_key(0.2, false);
    close.add_value_track("duihua_root/diban:visible", I::Discrete).add_key(0.2, false);
}

void UI_duihua::bind_properties(engine::PropertyList& list) {
    CanvasLayer::bind_properties(list);
    list.add("dialog_id", &dialog_id);
    list.add("maxdialog_group", &maxdialog_group);
    list.add("yindao_tishi", &yindao_tishi);
    list.add("dialog_speed", &dialog_speed);
    list.add("dialog_group2_count", &dialog_group2_count);
    list.add("old_dialog_id", &old_dialog_id);
    list.add("dialog_group", &dialog_group);
    list.add("choose_xuanxiang", &choose_xuanxiang);
    list.add("dialog_xuanxiang", &dialog_xuanxiang);
    list.add("xuanxiang_btn", &xuanxiang_btn);
    list.add("auto_play", &auto_play);
    list.add("auto_queue", &auto_queue);
    list.add("caozuo", &caozuo);
}

// Takes the starting id as the base from which the group's lines are counted, so `dialog_id` must
// be set before the box enters the tree. With `auto_play` off the box stays hidden until someone
// plays "duihua", as open_dialogue does.
void UI_duihua::ready() {
    old_dialog_id = dialog_id;
    icon_next->set_visible(false);
    yindao_row->set_visible(false);
    diban->set_visible(false);
    dialog_group2_count =
        static_cast<int>(json_int(line_record(tree(), dialog_id), "group3_count"));
    if (auto_play) animtionplayer->play("duihua");
}

bool UI_duihua::typing() const {
    return typing_ && typing_->is_valid();
}

// Shutting the gate leaves the focus alone. Opening it also restores the focus mode, which
// open_menu sets to None, and takes the focus so that the confirm key reaches the button; a hidden
// button is not focused.
void UI_duihua::accept_presses(bool on) {
    caozuo = on;
    if (!on) return;
    btn_duihua->focus_mode = engine::FocusMode::All;
    if (btn_duihua->is_visible_in_tree()) btn_duihua->grab_focus();
}

void UI_duihua::_on_animtionplayer_animation_finished(const std::string& name) {
    if (name == "duihua") {
        // Presses are let in while the line is still typing, which is what allows a press to
        // finish it early.
        show_or_close();
        // a press during "xiaoshi" would run a second closing
        if (!closing_) accept_presses(true);
    } else if (name == "xiaoshi") {
        closing();
    }
}

// Counts from the group's first id. With old_dialog_id 101 and a count of 3, ids 101 to 103 are
// shown; at 104 the difference is 3 and the box closes. A count of 0 closes it at once.
void UI_duihua::show_or_close() {
    if (dialog_id - old_dialog_id >= dialog_group2_count) {
        ++dialog_group;
        // If a group is left, `dialog_id` already stands on its first line, so base and count are
        // taken from there and the next "duihua" goes on with it. After the last group they stay
        // as they are, and no record past the end is read.
        if (dialog_group < maxdialog_group) {
            dialog_group2_count =
                static_cast<int>(json_int(line_record(tree(), dialog_id), "group3_count"));
            old_dialog_id = dialog_id;
        }
        closing_ = true;
        caozuo = false;
        animtionplayer->play("xiaoshi");
        return;
    }
    show_line();
}

void UI_duihua::show_line() {
    const Json& rec = line_record(tree(), dialog_id);
    // Chooses the speaker's side: 0 hides both pictures, 1 shows the player on the left in the
    // suit now worn, 2 shows the other speaker on the right from the row's own picture and name.
    switch (json_int(rec, "weizhi")) {
        case 0:
            icon_banshen->set_visible(false);
            icon_banshen2->set_visible(false);
            break;
        case 1: {
            auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
            auto* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
            icon_banshen->texture =
                js && ps ? js->suit_data.get_text(ps->now_suit(), "banshenxiang") : std::string();
            // drawn, the player's portrait wears the suit
            icon_banshen->figure = "player_suit" + std::to_string(ps ? ps->now_suit() : 1);
            icon_banshen->set_visible(true);
            icon_banshen2->set_visible(false);
            break;
        }
        case 2:
            icon_banshen2->texture = json_text(rec, "banshenxiang");
            icon_banshen2->figure = speaker_figure(tree(), json_text(rec, "name"));
            icon_banshen2->set_visible(true);
            icon_banshen->set_visible(false);
            break;
        default:
            break;  // the pictures stay as they were
    }
    Text_Name->text = json_text(rec, "name");
    name_plate->set_visible(!Text_Name->text.empty());
    Text_Dialog->set_bbcode(json_text(rec, "dialog"));

    // markup does not count: the label's count is of the characters shown
    const int chars = Text_Dialog->total_character_count();
    // Hides the text before the tween's first step, so the whole line does not flash up.
    Text_Dialog->visible_characters = 0;
    typing_ = engine::create_tween(Text_Dialog);
    // dialog_speed is seconds per character: 0.05 with 20 characters types for 1 s. A negative
    // speed is raised to 0, and an empty line also takes 0 s.
    const double typing_s = std::max(0.0, dialog_speed * chars);
    typing_->tween_property(Text_Dialog, "percent_visible", 1.0, typing_s).from(0.0);
    typing_->finished.connect(life(), [this] { end_of_line(false); });
}

// Common end of a typed line. A menu, if one is asked for and can be made, takes over and the
// function returns with presses shut; otherwise the continue mark appears and presses come back.
void UI_duihua::end_of_line(bool by_press) {
    // From here typing() is false, so the next accepted press moves on instead of finishing this
    // line again.
    typing_.reset();
    Text_Dialog->visible_characters = -1;
    // This menu is tried first and becomes a sibling of the box, while the one below becomes its
    // child. If it cannot be made, control falls through to the second menu or to the plain
    // ending.
    if (choose_xuanxiang != 0 && parent()) {
        caozuo = false;
        if (open_menu(choose_scene, choose_xuanxiang, *parent())) return;
    }
    if (dialog_xuanxiang) {
        caozuo = false;
        if (open_menu(xx_scene, xuanxiang_btn, *this)) return;
    }
    icon_next->set_visible(true);
    yindao_row->set_visible(yindao_tishi);
    // A press that cut the typing short must not count as the one that moves on, so presses stay
    // shut for guard_s. A line that typed to its end needs no such wait.
    if (by_press)
        tasks.start(guard(), "UI_duihua.guard");
    else
        accept_presses(true);
}

bool UI_duihua::open_menu(const char* path, int id, engine::Node& parent) {
    auto menu = tree() ? tree()->registry().instance(path) : nullptr;
    // The focus is given up only once the menu exists. With a missing menu the button keeps it,
    // and the line can still be ended by a press.
    if (menu) {
        // the menu's options alone take the focus while it is open
        btn_duihua->focus_mode = engine::FocusMode::None;
        btn_duihua->release_focus();
    }
    if (!menu) {
        engine::log_once(engine::LogLevel::Warning, std::string("dialogue:menu:") + path,
                         std::string("dialogue: line ") + std::to_string(dialog_id) +
                             ": the menu " + path + " is missing; the line ends as a plain line");
        return false;
    }
    // Set before add_child, so the menu already has its id when it enters the tree.
    menu->set_property("id", Value(id));
    parent.add_child(std::move(menu));
    return true;
}

engine::Task<void> UI_duihua::guard() {
    co_await engine::wait_seconds(guard_s);
    accept_presses(true);
}

// One button with two meanings: while a line types, a press shows the rest of it; once it stands
// complete, a press goes to the next id. Presses during the guard time, under an open menu or
// while closing are dropped.
void UI_duihua::_on_Button_pressed() {
    if (!caozuo || closing_) return;
    if (typing()) {
        // Shut before the line is ended by hand; unless a menu opens, guard() opens the gate
        // again.
        caozuo = false;
        typing_->kill();
        end_of_line(true);
        return;
    }
    if (tree()) {
        if (auto click = instance_scene(*tree(), dialog_next::scene_path))
            add_child(std::move(click));
    }
    icon_next->set_visible(false);
    yindao_row->set_visible(false);
    // Moves on before the check, so show_or_close can see that the group is used up. caozuo stays
    // on, and the new line can be cut short in its turn.
    ++dialog_id;
    show_or_close();
}

// Runs when "xiaoshi" has ended. The state is reset and the closing counted first, so code reached
// from here already finds the box closed.
void UI_duihua::closing() {
    closing_ = false;
    ++closings_;
    // Setting the owner's property and emitting `closed` both run code that may free this box, so
    // `self` is tested after each before a member is touched again.
    engine::NodeRef<UI_duihua> self(this);
    if (engine::Node* owner = parent()) {
        // The owner learns of the close by a step in its own counter: a `jindu` of 4 becomes 5. An
        // owner without a numeric `jindu` is logged once and the close goes on.
        auto j = owner->get_property("jindu");
        if (j && j->is_number()) {
            owner->set_property("jindu", Value(j->as_int() + 1));
        } else {
            engine::log_once(engine::LogLevel::Warning, "dialogue:jindu:" + owner->name(),
                             "dialogue: owner \"" + owner->name() +
                                 "\" has no integer member \"jindu\"; nothing learns that "
                                 "the dialogue closed");
        }
    }
    if (!self) return;
    closed.emit();
    if (!self) return;
    // Clears the last speaker and text, so a box that is kept does not show them when it next
    // opens.
    icon_banshen->set_visible(false);
    icon_banshen2->set_visible(false);
    Text_Name->text.clear();
    name_plate->set_visible(false);
    Text_Dialog->set_bbcode("");
    if (auto_queue) queue_free();
}

// Opens the box and finishes when it has closed, looking once per idle frame. It compares the
// count of closings, not a flag, so a box closed and reopened between two looks still ends the
// wait. After the first wait only `ref` is used, since the box may be gone; a freed or queued box
// ends the wait too.
engine::Task<void> open_dialogue(UI_duihua& box) {
    engine::NodeRef<UI_duihua> ref(&box);
    const int before = box.closings();
    box.animtionplayer->play("duihua");
    while (ref && !ref->is_queued_for_deletion() && ref->closings() == before)
        co_await engine::next_idle_frame();
}

}  // namespace game

/*
 * Builds a column of options that grows upwards from a fixed bottom line and accepts one choice
 * once its opening animation has ended. The constructor makes the nodes and the animation; ready()
 * lets the subclass fill the column through set_up_for_id(), then lays it out, links the focus and
 * starts the animation. Its end sets caozuo, the flag that process() checks before cancel counts
 * as leaving and that take_choice() clears.
 */
#include "game/menus/dialogue/xuanxiang_menu.h"

#include <functional>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/containers.h"
#include "engine/ui/panel.h"
#include "game/menus/dialogue/dialogue_look.h"
#include "game/state/scene_links.h"

namespace game {

namespace look = dialogue_look;
using engine::Vec2;

namespace {
// The column spans x 890 to 1170 and ends at y 490; the panel behind it reaches kPad further on
// each side, so 872 to 1188 and down to 508.
constexpr double kListX = 890, kListW = 280, kBottomY = 490, kPad = 18;
}

xuanxiang_menu::xuanxiang_menu(const std::string& name) : CanvasLayer(name) {
    layer = 103;  // above every dialogue box
    set_process(true);
    menu_root = look::placed(add_new_child<engine::Control>("menu_root"), {0, 0, 1280, 720});
    menu_root->mouse_filter = engine::MouseFilter::Ignore;
    // The y of 300 and the heights here and on menu_list are placeholders: process() replaces them
    // from the real content, first from ready().
    menu_panel =
        look::panel(*menu_root, "menu_panel", {kListX - kPad, 300, kListW + 2 * kPad, 200});
    menu_list = look::placed(menu_root->add_new_child<engine::VBoxContainer>("menu_list"),
                             {kListX, 300, kListW, 0});
    menu_list->separation = 12;
    menu_list->mouse_filter = engine::MouseFilter::Ignore;
    Xxiang_1 = menu_list->add_new_child<engine::VBoxContainer>("Xxiang_1");
    Xxiang_1->separation = 12;
    Xxiang_1->mouse_filter = engine::MouseFilter::Ignore;
    Xxiang_1->set_visible(false);  // shown for the ids that offer options
    btn_likai = look::option_button(*menu_list, "btn_likai", "离开", {0, 0, kListW, 56});
    // The lambda puts off the call to the pure virtual handler until a press, when the subclass is
    // fully built.
    btn_likai->pressed.connect(life(), [this] { _on_btn_likai_pressed(); });

    animation = add_new_child<engine::AnimationPlayer>("animation");
    auto& open = animation->add_animation("chuxian", 0.2);
    open.add_value_track("menu_root:modulate:a").add_key(0.0, 0.0).add_key(0.2, 1.0);
    open.add_value_track("menu_root:position").add_key(0.0, Vec2{24, 0}).add_key(0.2, Vec2{0, 0});
    // Only the end of "chuxian" opens the gate; another animation added to this player would leave
    // caozuo as it is.
    animation->animation_finished.connect(life(), [this](const std::string& name) {
        if (name == "chuxian") caozuo = true;
    });
}

engine::Button* xuanxiang_menu::add_option(const std::string& name, const std::string& text) {
    return look::option_button(*Xxiang_1, name, text, {0, 0, kListW, 56});
}

void xuanxiang_menu::bind_properties(engine::PropertyList& list) {
    CanvasLayer::bind_properties(list);
    list.add("id", &id);
    list.add("caozuo", &caozuo);
}

void xuanxiang_menu::ready() {
    // This must come first: the layout below measures what it shows, and the focus chain takes in
    // only visible options.
    set_up_for_id();
    process(0.0);  // the column sits right before the first frame is drawn
    // Focus runs up and down the shown options and never leaves the menu.
    std::vector<engine::Button*> shown;
    if (Xxiang_1->visible()) {
        for (engine::Node* o : Xxiang_1->children())
            if (auto* b = dynamic_cast<engine::Button*>(o); b && b->visible()) shown.push_back(b);
    }
    shown.push_back(btn_likai);
    // "." is the node's own path, so focus stays put at both ends and sideways. With options A and
    // B shown the chain is A, B, btn_likai: A has "." above it and B below, btn_likai has B above
    // it and "." below.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        engine::Button* b = shown[i];
        const std::string up = i > 0 ? shown[i - 1]->path() : ".";
        const std::string down = i + 1 < shown.size() ? shown[i + 1]->path() : ".";
        b->focus_neighbour_top = b->focus_previous = up;
        b->focus_neighbour_bottom = b->focus_next = down;
        b->focus_neighbour_left = b->focus_neighbour_right = ".";
    }
    // btn_likai is pushed whatever the panel shows, so the list is never empty here; with no
    // options shown it takes the focus itself.
    shown.front()->grab_focus();
    animation->play("chuxian");
}

void xuanxiang_menu::process(double) {
    // the column grows upwards from just above the dialogue box
    menu_list->sort_children();
    // For example, a needed height of 124 puts the list at y 366 so that it ends at 490, and the
    // panel at y 348 with a height of 160.
    const Vec2 need = menu_list->combined_minimum_size();
    menu_list->size = {kListW, need.y};
    menu_list->position = {kListX, kBottomY - need.y};
    menu_panel->position = {kListX - kPad, kBottomY - need.y - kPad};
    menu_panel->size = {kListW + 2 * kPad, need.y + 2 * kPad};
    if (caozuo && tree() && tree()->input().is_action_just_pressed("ui_cancel"))
        _on_btn_likai_pressed();
}

// Clearing caozuo also stops process() from taking a later cancel as a second choice.
bool xuanxiang_menu::take_choice() {
    if (!caozuo) return false;
    caozuo = false;
    return true;
}

engine::Node* xuanxiang_menu::open_screen(const std::string& path, bool into_hud,
                                          const std::function<void(engine::Node&)>& set) {
    engine::SceneTree* t = tree();
    auto screen = t ? instance_scene(*t, path) : nullptr;
    if (!screen) {
        engine::log_once(engine::LogLevel::Warning, "dialogue:screen:" + path,
                         "dialogue: menu " + name() + " " + std::to_string(id) + ": the screen " +
                             path + " is missing; control goes back to the player");
        return nullptr;
    }
    // The values are set while the screen is still outside the tree, so they are in place before
    // it enters. Without a HUD, into_hud gives null and the built screen is destroyed with its
    // pointer.
    if (set) set(*screen);
    if (!into_hud) return add_to_running_scene(*t, std::move(screen));
    engine::Node* hud = main_ui(*t);
    return hud ? hud->add_child(std::move(screen)) : nullptr;
}

}  // namespace game

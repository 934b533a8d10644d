/*
 * Wraps the tree-spirit page in a dimmed full-screen layer that fades in, waits for one press of
 * the close button and fades out. Entering the tree takes the hold on play and starts the fade-in;
 * `caozuo` turns true when that ends and is the gate for closing. The closing task gives the hold
 * back after the fade-out and then frees the screen.
 */
#include "game/menus/gear/UI_shuling_equip.h"

#include "engine/anim/animation_player.h"
#include "engine/core/scene_tree.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "game/level/Guanqia_1.h"
#include "game/level/play_hold.h"
#include "game/menus/gear/UI_shuling.h"
#include "game/menus/handbook/handbook_look.h"
#include "game/menus/total/page_area.h"

namespace game {

UI_shuling_equip::UI_shuling_equip() : CanvasLayer("UI_shuling_equip") {
    layer = 15;  // over the HUD; notices stand above it
    auto* dim = handbook::placed(add_new_child<engine::Panel>("dim"), {{0, 0}, {1280, 720}});
    dim->style.fill = engine::Color{0.05f, 0.04f, 0.08f, 0.6f};
    dim->mouse_filter = engine::MouseFilter::Stop;
    auto* root = handbook::placed(add_new_child<engine::Control>("root"), {{0, 0}, {1280, 720}});
    root->mouse_filter = engine::MouseFilter::Ignore;
    // The page keeps its default `onoff_caozuo` of true, so its equip buttons work here.
    page = root->add_new_child<UI_shuling>();
    page->position = page_area::centred;
    btn_close = handbook::menu_button(root, "btn_close", "关闭", {{580, 632}, {120, 52}});
    btn_close->press_scale = 0.95;
    btn_close->pressed.connect(life(), [this] { _on_btn_close_pressed(); });

    animation = add_new_child<engine::AnimationPlayer>("animation");
    auto& chuxian = animation->add_animation("chuxian", 0.3);
    chuxian.add_value_track("root:modulate:a").add_key(0.0, 0.0).add_key(0.3, 1.0);
    // The content rises 16 pixels into place as it fades in; the dim panel is outside root and
    // does not move.
    chuxian.add_value_track("root:position:y").add_key(0.0, 16.0).add_key(0.3, 0.0);
    animation->add_animation("xiaoshi", 0.25)
        .add_value_track("root:modulate:a")
        .add_key(0.0, 1.0)
        .add_key(0.25, 0.0);
    add_method("_on_btn_close_pressed", [this](const engine::Array&) { _on_btn_close_pressed(); });
}

void UI_shuling_equip::bind_properties(engine::PropertyList& list) {
    CanvasLayer::bind_properties(list);
    list.add("caozuo", &caozuo);
}

void UI_shuling_equip::ready() {
    CanvasLayer::ready();
    hold_ = PlayHold::take(*tree(), {.action_on = true, .blur_off = true, .foreground_back = true});
    tasks.start(appear(), "UI_shuling_equip:appear");
}

engine::Task<void> UI_shuling_equip::appear() {
    // Presses during the fade-in are dropped, because the flag changes only after the wait.
    co_await animation->play_and_wait("chuxian");
    caozuo = true;
}

void UI_shuling_equip::_on_btn_close_pressed() {
    if (!caozuo) return;
    // Cleared before the task starts, so a second press during the fade-out cannot start another
    // close.
    caozuo = false;
    tasks.start(close(), "UI_shuling_equip:close");
}

engine::Task<void> UI_shuling_equip::close() {
    play_once(*tree(), sound_close, 0);
    co_await animation->play_and_wait("xiaoshi");
    hold_.give_back();
    queue_free();
}

}  // namespace game

/*
 * Shows the closing screen with its two choices, back to the title or out of the game. The
 * constructor builds the panel, a black cover and two fades; ready() starts the "new" fade, and
 * its end unlocks the buttons through caozuo. Either choice locks them again: the title button
 * plays "load" and the scene change waits for that fade to end, while the exit button quits
 * directly.
 */
#include "game/story/worlds/ui_demo_thanks.h"

#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/containers.h"
#include "game/menus/screens/denglu.h"
#include "game/menus/screens/play_time_service.h"
#include "game/state/UiLoading.h"
#include "game/story/worlds/register_worlds.h"
#include "game/ui/screen_kit.h"

namespace game {

using engine::Color;
using engine::Value;
using namespace screens;

ui_demo_thanks::ui_demo_thanks() : CanvasLayer(kind_name) {
    layer = 80;  // above the level, the HUD and the cutscene's layer; under the scene change
    auto* root = backdrop(*this, "root", Color{0.02f, 0.02f, 0.06f, 0.82f});
    root->modulate.a = 0.0f;
    auto* panel = card(*root, "panel", {{340, 130}, {600, 460}});
    text(*panel, "title", "感谢游玩", {{0, 40}, {600, 60}}, 44)->style.color = kGold;
    text(*panel, "text", "试玩版的旅程到此结束。\n一太与小白的故事，还将继续……",
         {{40, 120}, {520, 110}}, 24);

    auto* box = panel->add_new_child<engine::VBoxContainer>("buttons");
    box->position = {160, 270};
    box->size = {280, 140};
    box->separation = 20;
    btn_title = choice_button(*box, "btn_title", "返回标题", {{0, 0}, {280, 58}});
    btn_exit = choice_button(*box, "btn_exit", "退出游戏", {{0, 0}, {280, 58}});
    // The box lays its children out by minimum size: two buttons of 58 and the gap of 20 take 136
    // of its 140 pixels.
    for (auto* b : {btn_title, btn_exit}) b->minimum_size = {280, 58};
    btn_title->pressed.connect(life(), [this] { _on_btn_title_pressed(); });
    btn_exit->pressed.connect(life(), [this] { _on_btn_exit_pressed(); });

    // Added after root, so it draws over the panel. It ignores the mouse even when opaque; caozuo
    // is what stops further presses.
    auto* cover = add_new_child<engine::ColorRect>("cover", Color{0, 0, 0, 1});
    cover->size = {1280, 720};
    cover->mouse_filter = engine::MouseFilter::Ignore;
    cover->modulate.a = 0.0f;

    animation = add_new_child<engine::AnimationPlayer>("animation");
    // The duration comes before the two alphas here, unlike add_card_fade: "load" takes 0.8 s from
    // 0 to 1.
    add_fade(*animation, "new", "root", 1.0, 0.0, 1.0);
    add_fade(*animation, "load", "cover", 0.8, 0.0, 1.0);
    animation->animation_finished.connect(
        life(), [this](const std::string& n) { _on_animation_finished(n); });
    add_method("_on_btn_title_pressed", [this](const engine::Array&) { _on_btn_title_pressed(); });
    add_method("_on_btn_exit_pressed", [this](const engine::Array&) { _on_btn_exit_pressed(); });
}

void ui_demo_thanks::bind_properties(engine::PropertyList& list) {
    CanvasLayer::bind_properties(list);
    list.add("caozuo", &caozuo);
}

void ui_demo_thanks::ready() {
    // Focus is set before the fade-in has ended, but a confirm has no effect while caozuo is
    // false.
    btn_title->grab_focus();  // keys and pads: confirm takes the focused button
    animation->play("new");
}

void ui_demo_thanks::_on_animation_finished(const std::string& name) {
    if (name == "new") {
        caozuo = true;
    } else if (name == "load") {
        // Runs only once the cover is fully black, so the level is hidden when the title's loading
        // begins.
        if (auto* loading = tree() ? tree()->singleton_as<UiLoading>("UiLoading") : nullptr)
            loading->_chuxian(denglu::scene_path, {0, 0});
    }
}

void ui_demo_thanks::_on_btn_title_pressed() {
    if (!caozuo || !tree()) return;
    // Cleared before the fade starts, so a second press of either button during those 0.8 s can't
    // restart "load" or quit midway.
    caozuo = false;
    choice_sound(*tree());
    animation->play("load");
}

void ui_demo_thanks::_on_btn_exit_pressed() {
    if (!caozuo || !tree()) return;
    // The same lock as the title button's: whichever is pressed first wins.
    caozuo = false;
    choice_sound(*tree());
    quit_game(*tree());  // tells the play-time service first, when there is one
}

void register_ui_demo_thanks(engine::SceneRegistry& registry) {
    registry.register_scene(ui_demo_thanks_scene,
                            [] { return std::make_unique<ui_demo_thanks>(); });
}

}  // namespace game

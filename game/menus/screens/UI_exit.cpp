/*
 * Builds the exit confirmation in the constructor and answers it with one of two handlers. Both
 * share caozuo, which the first accepted answer clears. Quitting goes through quit_game, while
 * closing re-arms AndroidOption, returns the focus and frees the node; ui_cancel counts as
 * closing.
 */
#include "game/menus/screens/UI_exit.h"

#include "engine/core/scene_tree.h"
#include "engine/ui/gui.h"
#include "game/menus/screens/AndroidOption.h"
#include "game/menus/screens/button_looks.h"
#include "game/menus/screens/play_time_service.h"
#include "game/ui/screen_kit.h"

namespace game {

using engine::Color;
using namespace screens;

UI_exit::UI_exit() : CanvasLayer(kind_name) {
    layer = 90;  // above every other screen, under the scene change's cover
    auto* root = backdrop(*this, "dim", Color{0.02f, 0.01f, 0.04f, 0.55f});
    auto* panel = card(*root, "panel", {{400, 240}, {480, 240}});
    text(*panel, "title", "离开游戏", {{0, 22}, {480, 40}}, 30)->style.color = kGold;
    text(*panel, "question", "确定要退出游戏吗？", {{20, 70}, {440, 50}}, 26);
    btn_exit = choice_button(*panel, "btn_exit", "退出", {{60, 150}, {160, 58}});
    btn_close = choice_button(*panel, "btn_close", "返回", {{260, 150}, {160, 58}});
    for (auto* b : {btn_exit, btn_close}) {
        add_focus_marks(b);
        dress<normal_new_total>(b);
    }
    btn_exit->pressed.connect(life(), [this] { _on_btn_exit_pressed(); });
    btn_close->pressed.connect(life(), [this] { _on_btn_close_pressed(); });
}

void UI_exit::bind_properties(engine::PropertyList& list) {
    CanvasLayer::bind_properties(list);
    list.add("caozuo", &caozuo);
}

void UI_exit::ready() {
    set_process(true);
    // Must be read before the grab below, which moves the focus to this panel.
    previous_focus_ = engine::Gui::of(*tree()).focused();
    btn_close->grab_focus();  // a stray confirm keeps the game
}

void UI_exit::process(double) {
    if (tree() && just_pressed(*tree(), "ui_cancel")) _on_btn_close_pressed();
}

void UI_exit::_on_btn_exit_pressed() {
    if (!caozuo || !tree()) return;
    caozuo = false;
    quit_game(*tree());
}

void UI_exit::_on_btn_close_pressed() {
    if (!caozuo || !tree()) return;
    // Cleared at once because queue_free() leaves the node alive for a while, and a further press
    // or cancel must not run this again.
    caozuo = false;
    // AndroidOption lowered its flag when it opened this panel; raising it lets the next back
    // request open a new one.
    if (auto* back = tree()->singleton_as<AndroidOption>(AndroidOption::singleton_name))
        back->caozuo = true;
    // The remembered control may have gone or be awaiting deletion by now; the focus is then left
    // alone.
    if (engine::Control* c = previous_focus_.get(); c && !c->is_queued_for_deletion())
        c->grab_focus();
    queue_free();
}

}  // namespace game

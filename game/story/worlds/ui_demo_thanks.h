// ui_demo_thanks: the end-of-demo screen. Thanks for playing, then back to the
// title or out of the game; there is no other way on, and nothing is saved.
// Started by: the finale movie_timemodle_savexiaobai, added to the running level
// (scene storygroup/screens/linshi/ui_demo_thanks). Writes: nothing of the game;
// changes to the title through UiLoading or quits through quit_game.
//
// What a caller must know:
// - Presses count only once "new" has ended, and only the first one: after it
//   both buttons are refused (the screen ends with the level or the program).
#pragma once

#include <string>

#include "engine/anim/animation_player.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/button.h"

namespace game {

class ui_demo_thanks : public engine::CanvasLayer {
public:
    static constexpr const char* kind_name = "ui_demo_thanks";
    ui_demo_thanks();
    std::string kind() const override { return kind_name; }

    bool caozuo = false;                           // presses accepted
    engine::AnimationPlayer* animation = nullptr;  // "new" (the opening), "load" (to the title)
    engine::Button* btn_title = nullptr;
    engine::Button* btn_exit = nullptr;

    void ready() override;  // plays "new"
    void bind_properties(engine::PropertyList& list) override;

    void _on_btn_title_pressed();
    void _on_btn_exit_pressed();

private:
    void _on_animation_finished(const std::string& name);
};

}  // namespace game

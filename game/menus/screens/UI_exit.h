// UI_exit: the exit confirmation, scene scenes/UI/android/UI_exit: quit the game
// or go back to it. The game behind it goes on.
// Started by: AndroidOption on a back request (the window's close button), on
// the title as in a level, added to the running scene.
// Writes: caozuo of AndroidOption; quits through quit_game.
#pragma once

#include <string>

#include "engine/render/canvas_layer.h"
#include "engine/ui/button.h"

namespace game {

class UI_exit : public engine::CanvasLayer {
public:
    static constexpr const char* scene_path = "scenes/UI/android/UI_exit";
    static constexpr const char* kind_name = "UI_exit";

    UI_exit();
    std::string kind() const override { return kind_name; }
    void ready() override;
    void process(double delta_s) override;
    void bind_properties(engine::PropertyList& list) override;

    bool caozuo = true;  // quit and close are accepted

    void _on_btn_exit_pressed();
    void _on_btn_close_pressed();

    engine::Button* btn_exit = nullptr;
    engine::Button* btn_close = nullptr;

private:
    engine::NodeRef<engine::Control> previous_focus_;  // given back on close (the title's menu)
};

}  // namespace game

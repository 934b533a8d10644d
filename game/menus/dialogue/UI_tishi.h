// UI_tishi: the numbered notice, scene "scenes/UI/UI_tishi": one of 24 fixed
// messages (or a picture panel) that fades in and out at the top of the screen.
// Started by: only the player's ui_tishi(n), which sets the running level's
// `ui_tishi_on` and `tishi_type` first. Writes: `ui_tishi_on` of the running
// level, back to false when its animation ends.
//
// What a caller must know:
// - "play" lasts play_s, "play_long" play_long_s; then the notice frees itself.
// - A number outside 0 to 23 is logged and shows nothing; the notice frees
//   itself at once and still clears the lock, so later notices show.
#pragma once

#include <string>

#include "engine/render/canvas_layer.h"

namespace engine {
class AnimationPlayer;
class Control;
class Label;
class Panel;
}  // namespace engine

namespace game {

class UI_tishi : public engine::CanvasLayer {
public:
    static constexpr const char* kind_name = "UI_tishi";
    static constexpr const char* scene_path = "scenes/UI/UI_tishi";
    static constexpr double play_s = 2.0;
    static constexpr double play_long_s = 3.5;

    // One notice: its text, or the picture panel shown in its place.
    struct Entry {
        const char* text;   // null: a picture panel
        const char* panel;  // name of the picture panel
        bool long_play;
    };
    // The entry of notice n; null outside 0 to 23.
    static const Entry* entry(int n);

    UI_tishi();
    std::string kind() const override { return kind_name; }

    int tishi_type = 0;

    engine::Control* tishi_root = nullptr;
    engine::Panel* text_panel = nullptr;
    engine::Label* Text = nullptr;
    engine::Control* Row_tishi = nullptr;  // the row panel
    engine::Control* Small_map = nullptr;
    engine::Control* Archive_tishi = nullptr;
    engine::Control* Quest_tishi = nullptr;
    engine::AnimationPlayer* animation = nullptr;  // "play", "play_long"

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;
    void _on_animation_animation_finished(const std::string& name);

private:
    void end();
};

}  // namespace game

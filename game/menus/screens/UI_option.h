// UI_option: the options panel, scene scenes/UI/xiaogongneng/UI_option: window or
// fullscreen, the sound and music volumes, quitting, a feature button that only
// says the demo lacks it, and the way back to play.
// Started by: the HUD's options request outside other-world stages, which has
// already locked the player, hidden the HUD, blurred the level and hidden its
// foreground picture; added to the running scene.
// Writes: story_id, caozuo of PlayerShuju and main_story of the running level
// (on close); the window and volumes through OptionSettings; quits through quit_game.
//
// What a caller must know:
// - A pointer press on the window button switches at once, even while the panel
//   opens; every other press waits for "chuxian" to end.
// - Closing gives control back with the HUD, the direction controls, the
//   minimap and the foreground picture shown and the blur off, then frees it.
#pragma once

#include <string>

#include "engine/anim/animation_player.h"
#include "engine/core/task.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/button.h"
#include "engine/ui/progress_bar.h"
#include "game/level/play_hold.h"

namespace game {

class UI_option : public engine::CanvasLayer {
public:
    static constexpr const char* scene_path = "scenes/UI/xiaogongneng/UI_option";
    static constexpr const char* kind_name = "UI_option";
    static constexpr int notice_demo = 22;  // "DEMO版本暂无法使用此功能"

    UI_option();
    std::string kind() const override { return kind_name; }
    void ready() override;
    void process(double delta_s) override;
    void bind_properties(engine::PropertyList& list) override;

    bool caozuo = false;  // presses are accepted

    void _on_btn_window_pressed();
    void _on_btn_exit_pressed();
    void _on_btn_gongneng_pressed();
    void _on_btn_close_pressed();
    void change_volume(bool music, int by);

    engine::AnimationPlayer* animation = nullptr;  // "chuxian", "close"
    engine::Button* btn_window = nullptr;
    engine::Button* btn_exit = nullptr;
    engine::Button* btn_gongneng = nullptr;
    engine::Button* btn_close = nullptr;
    engine::Button* btn_sound_down = nullptr;
    engine::Button* btn_sound_up = nullptr;
    engine::Button* btn_music_down = nullptr;
    engine::Button* btn_music_up = nullptr;
    engine::ProgressBar* sound_bar = nullptr;
    engine::ProgressBar* music_bar = nullptr;

private:
    PlayHold hold_;  // play and the pending story, from ready() until the panel ends
    void build();
    void refresh();
    void toggle_window();
    engine::Task<void> open();
    engine::Task<void> close();
    bool window_by_pointer_ = false;
};

}  // namespace game

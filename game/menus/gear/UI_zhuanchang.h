// UI_zhuanchang: the time-rewind transition: a flash over the screen during which
// the start timer switches the time-rewind mode to 1. Plain, it then lets the
// player act and frees itself; with `yindao` it shows the mode's tutorial card,
// whose button (one press, once the card has appeared) gives play back.
// Started by: the function menu of Huazhi (yindao true, the HUD away, the player
// locked) and the HUD's save button in mode 1 (yindao false, mode already 2 and
// the step budget full), both as a child of the HUD. Scene "scenes/UI/UI_zhuanchang".
// Writes: PlayerShuju (mode_timehuisu_1 through its setter, caozuo), the
// player's state; the tutorial card also the HUD and the blur.
//
// What a caller must know:
// - Set `yindao` before it enters. The mode is on before the transition frees
//   itself, whatever ends first.
#pragma once

#include <string>

#include "engine/core/task.h"
#include "engine/render/canvas_layer.h"
#include "game/level/play_hold.h"
#include "game/ui/story_card.h"

namespace engine {
class AnimationPlayer;
}

namespace game {

class LevelTimer;

class UI_zhuanchang : public engine::CanvasLayer {
public:
    static constexpr const char* scene_path = "scenes/UI/UI_zhuanchang";
    static constexpr const char* sound_flash = "audio/jiguan/jiguan_shanbai.mp3";
    static constexpr const char* sound_card = "audio/UI/small_map.mp3";

    UI_zhuanchang();
    std::string kind() const override { return "UI_zhuanchang"; }
    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

    bool yindao = false;
    bool caozuo = false;

    void _on_Button_pressed();

    engine::AnimationPlayer* animation = nullptr;       // "play"
    engine::Control* card = nullptr;                    // the tutorial card
    engine::AnimationPlayer* card_animation = nullptr;  // "chuxian"
    CardLook card_look;
    LevelTimer* timer_sound = nullptr;
    LevelTimer* timer_start = nullptr;

private:
    PlayHold hold_;  // play, from ready() until the transition or its card ends
    engine::Task<void> run();
    void start_mode();
    bool mode_started_ = false;
};

}  // namespace game

// UI_award_screen: the frame around the region handbook page for one new region
// item: it appears, lets the page land the item and pay its milestone, and
// closes by its button once the page allows it.
// Started by: a chest whose reward is a region item (huoqu_id set, ui_snd_tishi
// on, the HUD already out). Scene "scenes/UI/xiaogongneng/UI_award_screen".
// Writes: PlayerShuju (ui_snd_tishi, caozuo), the player's state, the running
// cutscene's jindu, the level's blur.
#pragma once

#include <string>

#include "engine/core/task.h"
#include "engine/render/canvas_layer.h"
#include "game/level/play_hold.h"

namespace engine {
class AnimationPlayer;
class Button;
class Control;
}  // namespace engine

namespace game {

class UI_shouce_screen_award_tishi;

class UI_award_screen : public engine::CanvasLayer {
public:
    static constexpr const char* scene_path = "scenes/UI/xiaogongneng/UI_award_screen";
    static constexpr const char* sound_open = "audio/UI/level_book.mp3";
    static constexpr const char* sound_close = "audio/UI/small_map.mp3";

    UI_award_screen();
    std::string kind() const override { return "UI_award_screen"; }
    void ready() override;
    // Freed before it closed: its popups must not wait for it any more.
    void exit_tree() override;
    void bind_properties(engine::PropertyList& list) override;

    int huoqu_id = 0;
    bool caozuo = false;

    void _on_btn_close_pressed();

    engine::AnimationPlayer* animation = nullptr;
    UI_shouce_screen_award_tishi* page = nullptr;  // "UI_shouce_screen_senlin"
    engine::Button* btn_close = nullptr;

private:
    PlayHold hold_;  // play, from ready() until the frame ends or hands on to a cutscene
    engine::Task<void> appear();
    engine::Task<void> close();
};

}  // namespace game

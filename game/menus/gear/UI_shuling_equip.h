// UI_shuling_equip: the tree-spirit altar's screen: the tree-spirit page with its
// equip buttons, and a close button that accepts one press once the screen has
// appeared. Closing gives play back.
// Started by: skill_jitan, as its child (the altar has locked the player and put
// the HUD, the direction controls, the minimap and the foreground away and the
// blur on). Scene "scenes/UI/gongneng/UI_shuling/UI_shuling_equip".
// Writes: PlayerShuju (caozuo), the player's state, the HUD, the level's blur
// and foreground picture; the page writes slot 1.
#pragma once

#include <string>

#include "engine/core/task.h"
#include "engine/render/canvas_layer.h"
#include "game/level/play_hold.h"

namespace engine {
class AnimationPlayer;
class Button;
}  // namespace engine

namespace game {

class UI_shuling;

class UI_shuling_equip : public engine::CanvasLayer {
public:
    static constexpr const char* scene_path = "scenes/UI/gongneng/UI_shuling/UI_shuling_equip";
    static constexpr const char* sound_close = "audio/UI/small_map.mp3";

    UI_shuling_equip();
    std::string kind() const override { return "UI_shuling_equip"; }
    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

    bool caozuo = false;  // the close button accepts its one press

    void _on_btn_close_pressed();

    engine::AnimationPlayer* animation = nullptr;  // "chuxian", "xiaoshi"
    UI_shuling* page = nullptr;
    engine::Button* btn_close = nullptr;

private:
    PlayHold hold_;  // play, from ready() until the screen ends
    engine::Task<void> appear();
    engine::Task<void> close();
};

}  // namespace game

// Player_ui_tishi: the pop-up over the player, a picture and a text that rise
// and fade, then free themselves. Scene "scenes/UI/Player_ui_tishi".
// Started by: the player's ui_tishi_chuxian, which sets `texturepath` and `text`
// and adds it 160 px above the player. Writes nothing.
#pragma once

#include <string>

#include "engine/core/node.h"

namespace engine {
class AnimationPlayer;
class Label;
class Panel;
}  // namespace engine

namespace game {

namespace dialogue_look {
class banshen_picture;
}

class Player_ui_tishi : public engine::Node2D {
public:
    static constexpr const char* kind_name = "Player_ui_tishi";
    static constexpr const char* scene_path = "scenes/UI/Player_ui_tishi";
    static constexpr double length_s = 1.6;

    Player_ui_tishi();
    std::string kind() const override { return kind_name; }

    std::string text;
    std::string texturepath;

    engine::Node2D* body = nullptr;  // what the animation moves and fades
    engine::Panel* backing = nullptr;
    dialogue_look::banshen_picture* picture = nullptr;
    engine::Label* label = nullptr;
    engine::AnimationPlayer* animation = nullptr;

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;
};

}  // namespace game

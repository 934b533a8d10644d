// Icon_tishi_item: the item toast, an item's icon with "+" and the count, in
// the player's column of toasts; it rises, fades and frees itself. Scene
// "scenes/UI/xiaogongneng/Icon_tishi_item".
// Started by: the player's ui_item_tishi (through game/level/item_toast). Writes nothing.
#pragma once

#include <string>

#include "engine/core/node.h"
#include "game/level/item_toast.h"

namespace engine {
class AnimationPlayer;
class Label;
}  // namespace engine

namespace game {

namespace dialogue_look {
class banshen_picture;
}

class Icon_tishi_item : public engine::Node2D {
public:
    static constexpr const char* kind_name = "Icon_tishi_item";
    static constexpr const char* scene_path = item_toast_scene;
    static constexpr double length_s = 1.2;
    static constexpr double stagger_s = item_toast_stagger_s;

    Icon_tishi_item();
    std::string kind() const override { return kind_name; }

    std::string icon;
    int number = 0;

    engine::Node2D* body = nullptr;
    dialogue_look::banshen_picture* picture = nullptr;
    engine::Label* label = nullptr;
    engine::AnimationPlayer* animation = nullptr;

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;
};

}  // namespace game

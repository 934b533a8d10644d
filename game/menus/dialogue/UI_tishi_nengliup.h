// UI_tishi_nengliup: the stat-rise icon over the player after a pick-up that
// raised attack (`type` 1), defence (2) or maximum health (3); it rises, fades
// ("chuxian") and frees itself. Scene "scenes/UI/xiaogongneng/UI_tishi_nengliup".
// Started by: the pick-up, which adds it to the player and plays the sound.
// Writes nothing.
#pragma once

#include <string>

#include "engine/core/node.h"

namespace engine {
class AnimationPlayer;
}

namespace game {

class HudIcon;

class UI_tishi_nengliup : public engine::Node2D {
public:
    static constexpr const char* kind_name = "UI_tishi_nengliup";
    static constexpr const char* scene_path = "scenes/UI/xiaogongneng/UI_tishi_nengliup";
    static constexpr const char* gongji_png = "sprite/ui/ui_screen/gongji.png";
    static constexpr const char* fangyu_png = "sprite/ui/ui_screen/fangyu.png";
    static constexpr const char* hpmax_png = "sprite/ui/ui_screen/hpmax.png";

    UI_tishi_nengliup();
    std::string kind() const override { return kind_name; }

    int type = 0;
    HudIcon* icon = nullptr;  // keeps the picture path; drawn as the matching glyph
    engine::AnimationPlayer* animation = nullptr;

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;
};

}  // namespace game

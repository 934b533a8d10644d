// linshi_alis: a test puppet of Alis for trying her casting animations: each
// ui_left press starts or ends a cast. It takes part in no game flow.
// Started by: a scene that places it (kind "linshi_alis"). Writes nothing.
#pragma once

#include <string>

#include "engine/anim/skeleton_player.h"

namespace game {

class linshi_alis : public engine::SkeletonPlayer {
public:
    static constexpr const char* kind_name = "linshi_alis";
    linshi_alis();
    std::string kind() const override { return kind_name; }

    int jindu = 1;  // 1: the next press casts, 2: it ends the cast

    void ready() override;
    void process(double delta_s) override;

private:
    void _on_animation_completed(const std::string& name);
};

}  // namespace game

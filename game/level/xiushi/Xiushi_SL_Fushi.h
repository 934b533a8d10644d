// Xiushi_SL_Fushi: a tinted decoration (a carved relief) that lights up when
// revealed on approach: its picture turns white "#ffffff" and loops "normal11".
// Xiushi_SL_Fushi_dragon does the same with the white given to the picture
// together with its children.
// Started by: the level map (grid kinds of these names). Writes: its own
// position into the running level's zs_zhoubian_array.
//
// What a caller must know:
// - `chushi` is exported: a map that sets it to 1 shows it lit at once. Set from
//   outside (the level's restore) it lights up without "chuxian".
// - Its own reveal plays "chuxian", then "normal11"; the appear animation
//   carries the change of tint, the reveal itself never sets it.
// - At chushi 0 the picture keeps `tint`, the tint the level gives it.
#pragma once

#include <string>

#include "engine/anim/animation_player.h"
#include "engine/core/math.h"
#include "engine/physics/area.h"
#include "game/level/xiushi/xiushi_drop.h"

namespace game {

class Xiushi_SL_Fushi : public engine::Area2D {
public:
    static constexpr const char* kind_name = "Xiushi_SL_Fushi";
    explicit Xiushi_SL_Fushi(std::string kind = kind_name, bool tint_children = false);
    std::string kind() const override { return kind_; }

    int id = 0;
    engine::Color tint{0.42f, 0.4f, 0.5f, 1.0f};
    std::string look = "rocks";

    int chushi() const { return chushi_; }
    void set_chushi(int v);

    xiushi_picture* picture = nullptr;
    engine::AnimationPlayer* anim_player = nullptr;  // "chuxian", "normal11"

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

private:
    void show_chushi();
    void _on_area_entered(engine::Area2D* other);
    void set_white();

    std::string kind_;
    bool tint_children_;
    int chushi_ = 0;
};

class Xiushi_SL_Fushi_dragon : public Xiushi_SL_Fushi {
public:
    static constexpr const char* kind_name = "Xiushi_SL_Fushi_dragon";
    Xiushi_SL_Fushi_dragon() : Xiushi_SL_Fushi(kind_name, true) {}
};

}  // namespace game

// fushi_snd: the story floating stone, a prop by the jetty that glides away when
// the white wolf's actor runs past it. Gone once the story is past 4.
// Started by: the level map (grid kind "fushi_snd", group
// "stroy_jianzhu_fushi_snd"). Writes nothing: it is decided afresh at every
// start of its level by main_jindu alone.
//
// What a caller must know:
// - chushi is plain (0 picture hidden, 1 shown); an area leaving the stone's
//   own area while it is 0 shows it with "chuxian".
// - move() glides it 8 cells LEFT over 6 s and frees it at the end.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/animation_player.h"
#include "engine/anim/tween.h"
#include "engine/physics/area.h"

namespace engine {
class SceneRegistry;
}

namespace game {

class fushi_snd : public engine::Area2D {
public:
    static constexpr const char* kind_name = "fushi_snd";
    static constexpr const char* group = "stroy_jianzhu_fushi_snd";
    static constexpr int main_jindu = 4;  // present up to this progress
    static constexpr double move_s = 6.0;
    fushi_snd();
    std::string kind() const override { return kind_name; }

    int chushi = 0;
    engine::Node2D* picture = nullptr;
    engine::AnimationPlayer* animation = nullptr;  // "chuxian"

    void move();

    void enter_tree() override;
    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

private:
    void show_chushi();
    void _on_area_exited();

    std::shared_ptr<engine::Tween> move_;
};

}  // namespace game

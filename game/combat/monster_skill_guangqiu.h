// monster_skill_guangqiu: the archer statue's light ball. It flies down the
// statue's lane and stops at the first thing it meets: the player's body (hurt
// by 40 % of its maximum health), a monster (the same share of the monster's),
// or a story NPC a monster can kill (10001, which plays its death).
// Started by: an archer statue, as its child one cell toward its facing. Writes:
// hp of PlayerShuju or of the monster hit, shouji_cishu, the player's lose_hp
// and state.
//
// What a caller must know:
// - Whatever it meets, the statue's `anim_player` is stopped and its shot
//   effects reset (`_effect_chongzhi`), and the ball goes.
// - A ball that meets nothing stays at the end of the lane.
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

class Monster;
class Player;

class monster_skill_guangqiu : public engine::Area2D {
public:
    static constexpr const char* kind_name = "monster_skill_guangqiu";
    static constexpr const char* scene_path = "scenes/animation/monster_skill_guangqiu";

    monster_skill_guangqiu();
    std::string kind() const override { return kind_name; }

    engine::Vec2 end_position;
    int fangxiang = 0;    // the reverse of the statue's facing
    double demage = 0.4;  // share of maximum health

    engine::AnimationPlayer* animation = nullptr;  // "chuxian": its own keyframes

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;
    void draw(engine::Canvas& canvas) const override;

    void hit_player(Player& p);
    void hit_monster(Monster& m);

private:
    void fly(double duration_s);
    void _on_area_entered(engine::Area2D* area);
    void reset_statue();

    std::shared_ptr<engine::Tween> flight_;
    bool done_ = false;
};

void register_guangqiu(engine::SceneRegistry& registry);

}  // namespace game

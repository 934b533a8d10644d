// Attack_area: the one-cell damage area of the player's melee blow and of every
// monster's strike; Anima_attack_normal: the player's melee swing that lays it.
// Started by: the player's attack (the swing, which adds the area to the player)
// and a monster's strike (added to the monster). Writes: hp of the monster hit
// or of PlayerShuju, the exchange counters, beici_total of ArchiveShuju, the
// rage bonus.
//
// What a caller must know:
// - The player's area acts only on monsters, told apart by their kind (a
//   Monster or a kind derived from it): a floor piece, a door or any other area
//   on the ray's layer is never taken for one, whatever `type` it carries.
// - A monster's area acts only on the player's body.
// - One hit per area: it removes itself after its first hit, or when its own
//   animation ends without one.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/animated_sprite.h"
#include "engine/anim/animation_player.h"
#include "engine/audio/audio_player.h"
#include "engine/physics/area.h"

namespace engine {
class SceneRegistry;
}

namespace game {

class Monster;
class Player;

class Attack_area : public engine::Area2D {
public:
    static constexpr const char* kind_name = "Attack_area";
    static constexpr const char* scene_path = "scenes/attack_system/Attack_area";

    Attack_area();
    std::string kind() const override { return kind_name; }

    int atk = 0;
    int fangxiang = -1;  // the facing a monster hit must have to face the player
    int demage_type = 0;
    double demage_progress = 0.0;
    int demage = 0;  // the last damage
    // Set by the player's swing: the area hits monsters; otherwise the player.
    bool from_player = false;

    engine::AnimationPlayer* animation = nullptr;  // "attack": the area's life

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

    // The melee hit on a monster (checks in the order the exchange needs).
    void hit_monster(Monster& m);
    // A monster's strike on the player.
    void hit_player(Player& p);

private:
    void _on_area_entered(engine::Area2D* area);
    void _on_body_entered(engine::Node2D* body);
    bool done_ = false;
};

class Anima_attack_normal : public engine::AnimatedSprite {
public:
    static constexpr const char* kind_name = "Anima_attack_normal";
    static constexpr const char* scene_path = "scenes/animation/Anima_attack_normal";
    static constexpr const char* sound = "audio/attack_system/attack_normal.mp3";
    static constexpr int release_frame = 1;

    Anima_attack_normal();
    std::string kind() const override { return kind_name; }

    engine::AudioPlayer* audio = nullptr;

    void ready() override;
    void physics_process(double delta_s) override;
    void bind_properties(engine::PropertyList& list) override;
    void draw(engine::Canvas& canvas) const override;

private:
    void release();
    bool released_ = false;
};

// The rage bonus is spent by any hit that lands on a monster.
void spend_rage(engine::SceneTree& tree);
// The whole part of attack minus defence, never below 0.
int damage_base(double atk, double def);
// A blow from behind counts for the achievement, whatever its damage.
void count_backstab(engine::SceneTree* tree);

// Scenes scenes/attack_system/Attack_area and scenes/animation/Anima_attack_normal.
void register_attack_area(engine::SceneRegistry& registry);

}  // namespace game

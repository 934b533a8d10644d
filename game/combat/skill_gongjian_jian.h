// skill_gongjian_jian: the bow skill's arrow. Laid by the cast on the cell in
// front of the player, it flies straight to `end_position` and acts on the first
// area it meets that it cares about (by the area's `type`), then goes.
// Anim_suit1_skill1: the player's bow cast, which releases the arrow; and
// Anima_skill_gongjian, the same cast for a scene-placed shooter.
// Started by: the player's bow skill (Anim_suit1_skill1 under the player; the
// arrow under the level's jiguan_sort). Writes: hp of the monster hit or of
// PlayerShuju (a bounced hit), shouji_normal, beici_total of ArchiveShuju, the
// rage bonus, and the player's skill1_panduan / skill1_shouji / skill1_anim_end.
//
// What a caller must know:
// - The arrow ends the shot's turn (skill1_panduan) when it hits a revealed
//   monster without a bounce, a talking story NPC (101) or nothing. A target
//   (14, 15), an elf (16) or a reflector (20) takes the turn over instead and
//   gives control back itself.
// - A hidden area and any other kind let it fly on.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/animated_sprite.h"
#include "engine/anim/animation_player.h"
#include "engine/anim/tween.h"
#include "engine/physics/area.h"
#include "engine/render/sprite.h"

namespace engine {
class SceneRegistry;
}

namespace game {

class Monster;
class Player;

// Arrows' pictures: the front one flies up or left, the back one down or right.
const char* arrow_texture(int fangxiang);
bool arrow_shows_back(int fangxiang);

class skill_gongjian_jian : public engine::Area2D {
public:
    static constexpr const char* kind_name = "skill_gongjian_jian";
    static constexpr const char* scene_path = "scenes/animation/skill_gongjian_jian";
    static constexpr const char* sound_monster = "audio/attack_system/skill_1_mz_monster.mp3";
    static constexpr const char* sound_jiguan = "audio/attack_system/skill_1_mz_jiguan.mp3";
    static constexpr double flight_s = 0.3;
    static constexpr double chuxian_s = 0.1;

    skill_gongjian_jian();
    std::string kind() const override { return kind_name; }

    int atk = 0;
    int fangxiang = 0;  // the facing a monster hit head-on has: the reverse of the shot
    engine::Vec2 end_position;
    bool sprite_fliph = false;
    int demage = 0;

    engine::Sprite* sprite = nullptr;
    engine::AnimationPlayer* animation = nullptr;  // "chuxian"

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

    // The arrow's hit on a revealed monster (checks in the order the shot needs).
    void hit_monster(Monster& m);

private:
    void fly(double duration_s);
    void _on_area_entered(engine::Area2D* area);
    void landed();  // end of the flight without a hit
    void finish_turn();
    Player* player() const;

    std::shared_ptr<engine::Tween> flight_;
    bool done_ = false;
};

// The cast: plays its animation, releases one arrow at its release frame, and
// gives the player its idle look back when the animation ends.
class Anim_suit1_skill1 : public engine::AnimatedSprite {
public:
    static constexpr const char* kind_name = "Anim_suit1_skill1";
    static constexpr const char* scene_path = "scenes/animation/Anim_suit1_skill1";

    Anim_suit1_skill1();
    std::string kind() const override { return kind_name; }

    void ready() override;
    void physics_process(double delta_s) override;
    void draw(engine::Canvas& canvas) const override;

    // "attack_down" lets go at 6, "attack_up" at 5.
    int release_frame() const;

private:
    void release();
    void _on_animation_finished(const std::string& name);
    bool released_ = false;
};

// The same cast for a shooter placed in a scene: lets go at 14 ("attack_down",
// "attack_right") or 20 ("attack_left", "attack_up"), unmirrored, beside itself.
class Anima_skill_gongjian : public engine::AnimatedSprite {
public:
    static constexpr const char* kind_name = "Anima_skill_gongjian";
    static constexpr const char* scene_path = "scenes/animation/Anima_skill_gongjian";

    Anima_skill_gongjian();
    std::string kind() const override { return kind_name; }

    void ready() override;
    void process(double delta_s) override;
    int release_frame() const;

private:
    void release();
    bool released_ = false;
};

// The first cell from the player for a facing, and the arrow's facing (reverse).
struct ShotLine {
    engine::Vec2 first_cell;
    int fangxiang;
    bool mirrored;
    const char* cast_animation;
};
ShotLine shot_line(int facing);

void register_bow(engine::SceneRegistry& registry);

}  // namespace game

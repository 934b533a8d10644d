// jiguan_skill_gong_fantan: the arrow reflector. Shown when the mechanism
// detector reaches it; a bow arrow that meets it gives it its own direction code
// and plays "fantan", whose key sends a reflected arrow back along the line.
// fantan_gongjian_jian: that reflected arrow. It flies 6 cells back and hurts
// the player's body it meets (60 % of its maximum health).
// Started by: the level map (kind jiguan_skill_gong_fantan); the reflected arrow
// by fantan_attack, under the level's jiguan_sort. Writes: its position into the
// running level's zs_zhoubian_array on reveal; the reflected arrow hp of
// PlayerShuju and the player's lose_hp / state / skill1_panduan.
//
// What a caller must know:
// - Group "zs_zhoubian" (restore of its reveal: chushi 1 shows it idle).
// - The player waits in state 6 from the hit on; a reflected arrow that meets
//   nothing ends the shot (skill1_panduan) at the end of its flight.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/animation_player.h"
#include "engine/anim/tween.h"
#include "engine/physics/area.h"
#include "engine/render/sprite.h"
#include "game/objects/object_model.h"

namespace game {

class Player;

class fantan_gongjian_jian : public engine::Area2D {
public:
    static constexpr const char* kind_name = "fantan_gongjian_jian";
    static constexpr const char* scene_path = "scenes/animation/fantan_gongjian_jian";
    static constexpr double flight_s = 0.6;
    static constexpr double demage_share = 0.6;

    fantan_gongjian_jian();
    std::string kind() const override { return kind_name; }

    int fangxiang = 0;  // LEFT by default; chooses the picture
    engine::Vec2 end_position;
    bool sprite_fliph = false;

    engine::Sprite* sprite = nullptr;

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;
    void hit_player(Player& p);

private:
    void landed();
    std::shared_ptr<engine::Tween> flight_;
    bool done_ = false;
};

class jiguan_skill_gong_fantan : public GridObject {
public:
    static constexpr const char* kind_name = "jiguan_skill_gong_fantan";
    static constexpr const char* group = "zs_zhoubian";
    static constexpr int fanwei = 6;  // cells the reflected arrow covers from here
    static constexpr double fantan_key_s = 0.2;

    jiguan_skill_gong_fantan();
    std::string kind() const override { return kind_name; }

    int fangxiang = 0;
    engine::Sprite* picture = nullptr;
    engine::AnimationPlayer* animation = nullptr;  // chuxian, nromal, fantan

    void fantan_attack();
    int _choose_fangxiang() const { return fangxiang; }

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;
    void draw(engine::Canvas& canvas) const override;

protected:
    void show_chushi() override;
};

// The one-cell world step of a reflected line, and whether its arrow is mirrored.
struct ReflectStep {
    engine::Vec2 step;
    bool mirrored;
};
ReflectStep reflect_step(int fangxiang);

void register_reflector(engine::SceneRegistry& registry);

}  // namespace game

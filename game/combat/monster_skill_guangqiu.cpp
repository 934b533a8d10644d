/*
 * Flies a ball from a statue to end_position and ends it at the first contact. Bodies go to
 * hit_player and areas to _on_area_entered, which tells monsters from mortal story NPCs; done_
 * lets just one contact through. Either way reset_statue stops the parent's animation and clears
 * its effects before the ball is freed, so the ball has to be a direct child of its statue.
 */
#include "game/combat/monster_skill_guangqiu.h"

#include <cmath>

#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/render/canvas.h"
#include "game/combat/hit_exchange.h"
#include "game/level/Player.h"
#include "game/monsters/Monster.h"
#include "game/state/PlayerShuju.h"
#include "game/state/kind_codes.h"

namespace game {

using engine::Value;

monster_skill_guangqiu::monster_skill_guangqiu() : Area2D("monster_skill_guangqiu") {
    collision_layer = 0;
    collision_mask = player_layers::body | player_layers::bumped;
    add_new_child<engine::CollisionShape2D>(
        "CollisionShape2D", engine::ConvexPolygonShape{{{0, -20}, {40, 0}, {0, 20}, {-40, 0}}});
    animation = add_new_child<engine::AnimationPlayer>("animation");
    animation->add_animation("chuxian", 0.2);
    animation->animation_finished.connect(life(), [this](const std::string& name) {
        if (name == "chuxian" && !done_) fly(0.2);
    });
    area_entered.connect(life(), [this](engine::Area2D* a) { _on_area_entered(a); });
    body_entered.connect(life(), [this](engine::Node2D* b) {
        if (auto* p = dynamic_cast<Player*>(b)) hit_player(*p);
    });
}

// The first flight takes 0.1 s. When "chuxian" ends at 0.2 s a second one starts, from wherever
// the ball is to the end_position of that moment, unless something has been hit.
void monster_skill_guangqiu::ready() {
    fly(0.1);
    animation->play("chuxian");
}

void monster_skill_guangqiu::bind_properties(engine::PropertyList& list) {
    Area2D::bind_properties(list);
    list.add("end_position", &end_position);
    list.add("fangxiang", &fangxiang);
    list.add("demage", &demage);
}

void monster_skill_guangqiu::fly(double duration_s) {
    // Two running tweens would both write position, so the old one is ended first.
    if (flight_) flight_->kill();
    flight_ = engine::create_tween(this);
    flight_->tween_property("position", Value(end_position), duration_s)
        .set_trans(engine::Trans::Linear);
}

void monster_skill_guangqiu::reset_statue() {
    engine::Node* statue = parent();
    if (!statue) return;
    // Stopped before the reset, so that no later key of a running animation follows it.
    if (auto* anim =
            dynamic_cast<engine::AnimationPlayer*>(statue->find_child("anim_player", false)))
        anim->stop();
    statue->call("_effect_chongzhi", {});
}

void monster_skill_guangqiu::hit_player(Player& p) {
    if (done_) return;
    done_ = true;
    if (auto* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr) {
        // Rounded toward zero: with demage 0.4 a maximum of 101 loses 40.
        const int damage = static_cast<int>(std::trunc(demage * ps->max_hp()));
        p.lose_hp = damage;
        ps->set_hp(ps->hp() - damage);
        if (ps->hp() > 0) {
            p.hit_by_foe();
            hit_exchange::announced_hit_spent(*ps);
            p._shouji();
        }
    }
    reset_statue();
    queue_free();
}

void monster_skill_guangqiu::hit_monster(Monster& m) {
    // A monster already being hit or dead keeps its earlier shouji_type, but the health below is
    // still taken.
    if (m.state != Monster::SHOUJI && m.state != Monster::DEAD && m.state != Monster::DEAD_FALSE)
        m.shouji_type = Monster::HIT_LIGHT_BALL;
    // the guard does not count against the ball
    const int damage = static_cast<int>(std::trunc(demage * m.max_hp));
    m.lose_hp = damage;
    m.set_hp(m.hp() - damage);
    // A killed monster gets no direction, stun or state from here. A survivor with yun_type 1 is
    // stunned unless wudi_normal is set; in that case, as with other yun_type values, it goes to
    // SHOUJI only from DAIJI.
    if (m.hp() > 0) {
        m.shouji_fangxiang = fangxiang;
        if (m.skill == 1) m.skill_fanwei(fangxiang);
        if (m.yun_type == 1 && !m.wudi_normal)
            m.stun();
        else if (m.state == Monster::DAIJI)
            m.state = Monster::SHOUJI;
    }
    // the hit announced to the player is not delivered
    if (auto* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr)
        hit_exchange::announced_hit_spent(*ps);
}

void monster_skill_guangqiu::_on_area_entered(engine::Area2D* area) {
    if (done_ || !area || area == parent()) return;  // never its own statue
    done_ = true;
    // An area that is neither a monster nor such an NPC still uses up the ball and resets the
    // statue.
    if (Monster* m = as_monster(area)) {
        hit_monster(*m);
    } else if (auto t = area->get_property("type");
               t && t->is_number() && t->as_int() == kind_code::story_npc_mortal) {
        area->call("play_dead", {});
    }
    reset_statue();
    queue_free();
}

void monster_skill_guangqiu::draw(engine::Canvas& canvas) const {
    // a glowing ball stands for its frames
    canvas.draw_circle({0, -50}, 16, engine::Color{1.0f, 0.95f, 0.6f, 0.5f});
    canvas.draw_circle({0, -50}, 9, engine::Color{1, 1, 0.9f, 0.95f});
}

void register_guangqiu(engine::SceneRegistry& registry) {
    registry.register_scene(monster_skill_guangqiu::scene_path,
                            [] { return std::make_unique<monster_skill_guangqiu>(); });
    registry.register_kind(monster_skill_guangqiu::kind_name,
                           [] { return std::make_unique<monster_skill_guangqiu>(); });
}

}  // namespace game

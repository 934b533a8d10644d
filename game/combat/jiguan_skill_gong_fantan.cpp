/*
 * Sends a bow arrow back along its line. The hit gives the reflector a direction and plays
 * "fantan", whose method key calls fantan_attack; that turns the direction into a one-cell step
 * and adds a prepared arrow to the level's jiguan_sort. The arrow then flies by tween until
 * hit_player or landed ends it. Whichever comes first sets done_, which shuts out the other.
 */
#include "game/combat/jiguan_skill_gong_fantan.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/render/canvas.h"
#include "engine/render/ysort.h"
#include "game/combat/bind_int.h"
#include "game/combat/skill_gongjian_jian.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/play_hold.h"
#include "game/state/PlayerShuju.h"
#include "game/state/kind_codes.h"
#include "game/state/scene_links.h"

namespace game {

using engine::Value;
using engine::Vec2;

// LEFT and RIGHT are opposite steps along one diagonal, UP and DOWN along the other, and the first
// pair uses the mirrored sprite. For LEFT the arrow moves 85 left and 42.5 up per cell.
ReflectStep reflect_step(int fangxiang) {
    // the arrow's code names the facing of a monster hit head-on: back toward
    // the shooter
    switch (fangxiang) {
        case Player::LEFT:
            return {{-85, -42.5}, true};
        case Player::RIGHT:
            return {{85, 42.5}, true};
        case Player::UP:
            return {{85, -42.5}, false};
        case Player::DOWN:
            return {{-85, 42.5}, false};
        // An unknown code gives a zero step: the arrow stays at the reflector for flight_s and
        // then lands as usual.
        default:
            return {{0, 0}, false};
    }
}

// ---- the reflected arrow ----------------------------------------------------------

fantan_gongjian_jian::fantan_gongjian_jian() : Area2D("fantan_gongjian_jian") {
    // On no layer of its own, the arrow only looks for the player's body.
    collision_layer = 0;
    collision_mask = player_layers::body;
    add_new_child<engine::CollisionShape2D>(
        "CollisionShape2D", engine::ConvexPolygonShape{{{0, -20}, {40, 0}, {0, 20}, {-40, 0}}});
    sprite = add_new_child<engine::Sprite>("sprite");
    body_entered.connect(life(), [this](engine::Node2D* b) {
        if (auto* p = dynamic_cast<Player*>(b)) hit_player(*p);
    });
}

// Direction, mirroring and end point are read here once, so they must be set before the arrow
// enters the tree.
void fantan_gongjian_jian::ready() {
    sprite->flip_h = sprite_fliph;
    sprite->texture = arrow_texture(fangxiang);
    if (arrow_shows_back(fangxiang)) sprite->position = {0, -70};
    flight_ = engine::create_tween(this);
    flight_->tween_property("position", Value(end_position), flight_s)
        .set_trans(engine::Trans::Linear);
    flight_->finished.connect(life(), [this] { landed(); });
}

void fantan_gongjian_jian::bind_properties(engine::PropertyList& list) {
    Area2D::bind_properties(list);
    list.add("fangxiang", &fangxiang);
    list.add("end_position", &end_position);
    list.add("sprite_fliph", &sprite_fliph);
}

// Reaching the end means that nothing was hit, so the flag that ends the shot is set here and not
// in hit_player.
void fantan_gongjian_jian::landed() {
    if (done_) return;
    done_ = true;
    if (engine::SceneTree* t = tree())
        if (auto* p = level_player(*t)) p->skill1_panduan = true;
    queue_free();
}

void fantan_gongjian_jian::hit_player(Player& p) {
    if (done_) return;
    done_ = true;
    // Freed before PlayerShuju is looked up, so the arrow goes even when there is none; no health
    // is lost then.
    queue_free();
    auto* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    if (!ps) return;
    // Rounded toward zero: a maximum of 101 gives 60.6, so 60 are lost.
    const int damage = static_cast<int>(std::trunc(ps->max_hp() * demage_share));
    p.lose_hp = damage;
    ps->set_hp(ps->hp() - damage);
    // A hit that leaves no health skips the hit reaction.
    if (ps->hp() > 0) {
        p.hit_by_foe();
        p._shouji();
    }
}

// ---- the reflector -------------------------------------------------------------------

jiguan_skill_gong_fantan::jiguan_skill_gong_fantan() : GridObject("jiguan_skill_gong_fantan") {
    type = kind_code::jiguan_skill_gong_fantan;
    reveal_record = RevealRecord::ZsZhoubian;
    add_to_group(group);
    picture = add_new_child<engine::Sprite>("picture");
    picture->texture = "sprite/jiguan/jiguan_skill_gong_fantan.png";
    picture->set_visible(false);
    animation = add_new_child<engine::AnimationPlayer>("animation");
    anim_player = animation;  // the reveal plays "chuxian"
    animation->add_animation("chuxian", 0.3);
    animation->add_animation("nromal", 1.0, true);
    auto fantan = std::make_shared<engine::Animation>(0.5);
    // The key calls by name, so its string must equal the one given to add_method below. At 0.2 of
    // 0.5 seconds, the arrow leaves while the animation is still running.
    fantan->add_method_track(".").add_key(fantan_key_s, "fantan_attack");
    animation->add_animation("fantan", fantan);
    animation->animation_finished.connect(life(), [this](const std::string& n) {
        if (n == "chuxian" || n == "fantan") animation->play("nromal");
    });
    add_method("fantan_attack", [this](const engine::Array&) { fantan_attack(); });
}

void jiguan_skill_gong_fantan::ready() {
    GridObject::ready();
}

void jiguan_skill_gong_fantan::show_chushi() {
    picture->set_visible(chushi_ != 0);
}

void jiguan_skill_gong_fantan::bind_properties(engine::PropertyList& list) {
    GridObject::bind_properties(list);
    list.add("fangxiang", &fangxiang);
    // from outside (the restore): shown, idle
    bind_int(
        list, "chushi", [this] { return chushi_; },
        [this](int v) {
            chushi_ = v;
            if (v != 1 || !is_ready()) return;
            picture->set_visible(true);
            animation->play("nromal");
        });
}

void jiguan_skill_gong_fantan::fantan_attack() {
    engine::SceneTree* t = tree();
    Guanqia_1* lv = t ? Guanqia_1::running(*t) : nullptr;
    if (!lv || !lv->jiguan_sort) return;
    auto made = instance_scene(*t, fantan_gongjian_jian::scene_path);
    // A scene that could not be made and one of another type both end as null here and take the
    // same way out.
    auto* arrow = dynamic_cast<fantan_gongjian_jian*>(made.get());
    if (!arrow) {
        // no arrow comes back: the player would wait in 6 for ever
        if (auto* p = level_player(*t)) p->let_go();
        return;
    }
    const ReflectStep line = reflect_step(fangxiang);
    // the reflector stands on its cell's centre already, so the line runs
    // through the centres of the cells behind it
    const Vec2 start = lv->jiguan_sort->to_local(global_position()) + line.step;
    arrow->fangxiang = fangxiang;
    arrow->sprite_fliph = line.mirrored;
    arrow->position = start;
    // start is already one cell out, so five more steps make up fanwei 6: for LEFT the end lies at
    // (-510, -255) from the reflector.
    arrow->end_position = start + line.step * double(fanwei - 1);
    lv->jiguan_sort->add_child(std::move(made));
}

void jiguan_skill_gong_fantan::draw(engine::Canvas& canvas) const {
    if (!picture->visible()) return;
    // a mirror plate stands for the picture
    canvas.draw_polygon({{-24, -70}, {24, -50}, {24, -10}, {-24, -30}},
                        engine::Color{0.6f, 0.8f, 0.95f, 0.9f});
}

// The path is what fantan_attack asks for, the kind name serves lookups by kind; both build the
// same class. The reflector itself is not registered here.
void register_reflector(engine::SceneRegistry& registry) {
    registry.register_scene(fantan_gongjian_jian::scene_path,
                            [] { return std::make_unique<fantan_gongjian_jian>(); });
    registry.register_kind(fantan_gongjian_jian::kind_name,
                           [] { return std::make_unique<fantan_gongjian_jian>(); });
}

}  // namespace game

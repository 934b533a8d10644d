/*
 * Resolves melee blows in both directions through one short-lived area. The player's swing runs to
 * its release frame, then adds an area to the player with from_player set; a monster's strike adds
 * one without it. In ready() that flag picks what the area can meet, and the first contact goes to
 * hit_monster or hit_player. Both work out the damage, write it to health and keep the counters of
 * hit_exchange in step. The flag and the attack values therefore have to be set before the area
 * joins the tree.
 */
#include "game/monsters/Attack_area.h"

#include <cmath>

#include "engine/core/scene_tree.h"
#include "engine/render/canvas.h"
#include "game/combat/hit_exchange.h"
#include "game/level/Player.h"
#include "game/monsters/Monster.h"
#include "game/state/ArchiveShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/kind_codes.h"
#include "game/state/scene_links.h"

namespace game {

using engine::Value;
using engine::Vec2;

namespace {

PlayerShuju* shuju_of(engine::SceneTree* t) {
    return t ? t->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
}

}  // namespace

// The fraction is dropped, not rounded: 12.9 against 7 gives 5. A defence above the attack gives
// 0, so a blow never adds health.
int damage_base(double atk, double def) {
    const int v = static_cast<int>(std::trunc(atk - def));
    return v > 0 ? v : 0;
}

void count_backstab(engine::SceneTree* tree) {
    if (auto* ar = tree ? tree->singleton_as<ArchiveShuju>("ArchiveShuju") : nullptr)
        ar->set_beici_total(ar->beici_total() + 1);
}

// The bonus returns to 1.0 before _real_atk() runs, so that call works from the spent value.
// Without PlayerShuju nothing changes, the HUD included.
void spend_rage(engine::SceneTree& tree) {
    PlayerShuju* ps = shuju_of(&tree);
    if (!ps) return;
    ps->nuqi_add_atk = 1.0;
    ps->_real_atk();
    hud_set_visible(tree, "obj_nuqi_icon", false);
    if (engine::Node* label = hud_node(tree, "obj_text_atk"))
        label->set_property("font_color", Value(engine::Color{1, 1, 1, 1}));
}

// ---- Attack_area ---------------------------------------------------------------

Attack_area::Attack_area() : Area2D("Attack_area") {
    collision_layer = 0;  // nothing looks for the area; it looks
    collision_mask = 0;
    // a diamond a little inside the cell, so it never reaches a neighbour
    add_new_child<engine::CollisionShape2D>(
        "CollisionShape2D", engine::ConvexPolygonShape{{{0, -34}, {68, 0}, {0, 34}, {-68, 0}}});
    animation = add_new_child<engine::AnimationPlayer>("animation");
    animation->add_animation("attack", 0.3);
    animation->animation_finished.connect(life(), [this](const std::string&) {
        if (!done_) queue_free();  // no hit: it goes
    });
    area_entered.connect(life(), [this](engine::Area2D* a) { _on_area_entered(a); });
    body_entered.connect(life(), [this](engine::Node2D* b) { _on_body_entered(b); });
}

void Attack_area::ready() {
    // the player's blow meets what the ray meets; a strike only the player's body
    collision_mask = from_player ? player_layers::bumped : player_layers::body;
    animation->play("attack");
}

void Attack_area::bind_properties(engine::PropertyList& list) {
    Area2D::bind_properties(list);
    list.add("atk", &atk);
    list.add("fangxiang", &fangxiang);
    list.add("demage_type", &demage_type);
    list.add("demage_progress", &demage_progress);
    list.add("demage", &demage);
    list.add("from_player", &from_player);
}

// done_ stops a second contact: queue_free() removes the area later, so further entries can still
// arrive after the first hit.
void Attack_area::_on_area_entered(engine::Area2D* area) {
    if (done_ || !from_player) return;
    // Only a monster's own area is a monster: a floor area, a door or a plate
    // carrying the same members never takes a blow.
    auto* m = dynamic_cast<Monster*>(area);
    if (!m || m->type != kind_code::Monster) return;
    hit_monster(*m);
}

void Attack_area::_on_body_entered(engine::Node2D* body) {
    if (done_ || from_player) return;
    if (auto* p = dynamic_cast<Player*>(body)) hit_player(*p);
}

// The order matters: lose_hp is set before set_hp(), which prints it, and set_hp() may start the
// death, so the flinch is chosen from the health left afterwards.
void Attack_area::hit_monster(Monster& m) {
    done_ = true;
    engine::SceneTree* t = tree();
    PlayerShuju* ps = shuju_of(t);
    m.shouji_type = Monster::HIT_MELEE;
    if (m.skill == 5) m.skill_huifu = false;  // skips this turn's heal
    if (m.wudi_normal && m.state != Monster::XUANYUN) {
        demage = 0;
        m.lose_hp = 0;
        m.set_hp(m.hp());  // the guard shows its 0
    } else {
        const int base = damage_base(atk, m.def);
        int damage = base;
        // The area carries the opposite of the player's facing. A player looking LEFT gives RIGHT:
        // a monster looking RIGHT faces the blow, while LEFT, UP or DOWN counts as hit from
        // behind. With base 7 and tf_beici 1.5 the damage is 10.5, cut to 10. Skill 4 has no back.
        if (m.fangxiang != fangxiang && m.skill != 4) {
            count_backstab(t);
            damage = static_cast<int>(std::trunc(base * (ps ? ps->tf_beici : 1.0)));
        }
        demage = damage;
        m.lose_hp = damage;
        m.set_hp(m.hp() - damage);
    }
    if (m.hp() > 0) {
        // hurt_finished() turns the monster to this facing when the flinch ends, so it comes to
        // look at the player; skill 4 keeps its own.
        m.shouji_fangxiang = m.skill == 4 ? m.fangxiang : fangxiang;
        if (m.skill == 1) {
            m.skill_fanwei(fangxiang);
            // Only a counter-attack is the blow this attack booked: a monster that
            // does not counter books its warned strike like any other, or the
            // exchange ends a blow short and the next gives control back early.
            m.fanji_attack = m.fanji;
        }
        // The exceptions keep their state and only play the flinch; its end still reaches
        // hurt_finished(), which answers or settles the blow.
        if (m.id != 9 && m.state != yezhu_state::YUN && m.state != yezhu_state::SHIFA)
            m.state = Monster::SHOUJI;
        else
            m.animation->play("shouji");
    } else if (m.id == 12 && ps) {
        ps->set_time_low(true);  // the boss's last blow: the slow moment
    }
    if (t) {
        spend_rage(*t);
        // every monster holding the player in its range strikes again
        t->call_group("monster", [ps](engine::Node& n) {
            auto* o = dynamic_cast<Monster*>(&n);
            // A monster put in SHOUJI by this very hit is passed over, since its own flinch will
            // answer. Each of the others books one blow before it strikes, and its hit on the
            // player settles it.
            if (!o || !o->lianji || o->state == Monster::SHOUJI || o->hp() <= 0) return;
            if (ps) hit_exchange::blow_owed(*ps);
            o->start_atack = true;
            o->state = Monster::ATTACK;
        });
        // Runs after skill_huifu was cleared above, so a skill 5 monster that was just hit skips
        // this round of healing.
        regenerate_monsters(*t);
    }
    queue_free();
}

void Attack_area::hit_player(Player& p) {
    done_ = true;
    queue_free();  // one blow, whatever it does
    PlayerShuju* ps = shuju_of(tree());
    if (!ps) return;
    // Type 1 takes a share of full health and ignores defence: 0.25 of 90 is 22.5, cut to 22.
    // Other types go by attack minus defence.
    const int damage = demage_type == 1
                           ? static_cast<int>(std::trunc(ps->max_hp() * demage_progress))
                           : damage_base(atk, ps->real_def);
    demage = damage;
    p.lose_hp = damage;
    ps->set_hp(ps->hp() - damage);
    if (ps->hp() > 0) {
        p.hit_by_foe();
        hit_exchange::blow_settled(*ps);
        p._shouji();
    }
}

// ---- Anima_attack_normal --------------------------------------------------------

namespace {

struct SwingPose {
    const char* name;
    bool mirror;
    Vec2 at;
    int facing;  // the player's facing it belongs to
};
constexpr SwingPose kSwings[] = {
    {"attack_down", false, {-43, -50}, Player::DOWN},
    {"attack_right", true, {43, -50}, Player::RIGHT},
    {"attack_left", true, {-115, -120}, Player::LEFT},
    {"attack_up", false, {115, -120}, Player::UP},
};

const SwingPose& swing_of(const std::string& name) {
    for (const auto& s : kSwings)
        if (name == s.name) return s;
    return kSwings[0];
}

std::shared_ptr<engine::SpriteFrames> swing_frames() {
    static std::shared_ptr<engine::SpriteFrames> frames = [] {
        auto f = std::make_shared<engine::SpriteFrames>();
        for (const auto& s : kSwings) {
            auto& a = f->add_animation(s.name, 20, false);
            for (int i = 0; i < 6; ++i)
                a.add_frame(std::string("sprite/effect/attack/") + s.name + "_" +
                            std::to_string(i) + ".png");
        }
        return f;
    }();
    return frames;
}

}  // namespace

Anima_attack_normal::Anima_attack_normal() : AnimatedSprite("Anima_attack_normal") {
    frames = swing_frames();
    set_animation("attack_down");
    audio = add_new_child<engine::AudioPlayer>("audio");
    audio->stream = sound;
    // The end of the sound, not of the pictures, removes the swing.
    audio->finished.connect(life(), [this] { queue_free(); });
}

void Anima_attack_normal::ready() {
    play();
    set_physics_process(true);
}

void Anima_attack_normal::bind_properties(engine::PropertyList& list) {
    AnimatedSprite::bind_properties(list);
}

void Anima_attack_normal::physics_process(double /*delta_s*/) {
    if (released_) return;
    const SwingPose& pose = swing_of(animation());
    position = pose.at;
    flip_h = pose.mirror;
    if (frame() >= release_frame) release();
}

void Anima_attack_normal::release() {
    // Set first so that a swing releases one area at most. The sound starts before the checks
    // below, because its end frees the swing even when no area can be made.
    released_ = true;
    set_physics_process(false);
    audio->play();
    auto* p = dynamic_cast<Player*>(parent());
    engine::SceneTree* t = tree();
    if (!p || !t) return;
    auto made = instance_scene(*t, Attack_area::scene_path);
    auto* area = dynamic_cast<Attack_area*>(made.get());
    if (!area) return;  // the registry names a missing scene once
    const int facing = swing_of(animation()).facing;
    PlayerShuju* ps = shuju_of(t);
    area->atk = ps ? ps->real_atk : 0;
    area->from_player = true;
    area->fangxiang = opposite_direction(facing);
    // The area becomes the player's child, so this offset puts it one cell ahead of the player,
    // and the end of the swing does not take it away.
    area->position = pixel_step(facing);
    p->add_child(std::move(made));
}

void Anima_attack_normal::draw(engine::Canvas& canvas) const {
    // a pale arc stands for the swing's pictures
    const int n = frame_count();
    // At frame 0 of 6 the share is 1/6 and the arc runs from -1.2 to -0.8 rad; at frame 5 it
    // reaches 1.2. With no frames the full arc is drawn.
    const double share = n > 0 ? double(frame() + 1) / n : 1.0;
    std::vector<Vec2> arc;
    for (int i = 0; i <= 8; ++i) {
        const double a = -1.2 + 2.4 * share * i / 8.0;
        arc.push_back({std::sin(a) * 70 * (flip_h ? -1 : 1), -std::cos(a) * 40 + 40});
    }
    arc.push_back({0, 40});
    canvas.draw_polygon(arc, engine::Color{1, 1, 1, 0.35f * float(1.0 - share * 0.5)});
}

void register_attack_area(engine::SceneRegistry& registry) {
    registry.register_kind(Attack_area::kind_name, [] { return std::make_unique<Attack_area>(); });
    registry.register_scene(Attack_area::scene_path,
                            [] { return std::make_unique<Attack_area>(); });
    registry.register_kind(Anima_attack_normal::kind_name,
                           [] { return std::make_unique<Anima_attack_normal>(); });
    registry.register_scene(Anima_attack_normal::scene_path,
                            [] { return std::make_unique<Anima_attack_normal>(); });
}

}  // namespace game

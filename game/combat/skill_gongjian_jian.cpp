/*
 * Turns a bow cast into one flying arrow and settles what that arrow strikes. A cast node plays
 * its frames and, at the release frame, builds the arrow, fills in attack, facing and end point,
 * and adds it to the tree last, because the arrow's ready() starts the flight from those values.
 * The arrow then ends either on an area it reacts to or when its flight tween finishes, and done_
 * is the latch both paths share. Whichever path ends the turn here sets the player's
 * skill1_panduan.
 */
#include "game/combat/skill_gongjian_jian.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/canvas.h"
#include "engine/render/ysort.h"
#include "game/combat/hit_exchange.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/play_hold.h"
#include "game/monsters/Attack_area.h"
#include "game/monsters/Monster.h"
#include "game/objects/npc/path_jingling1.h"
#include "game/objects/object_model.h"
#include "game/state/ArchiveShuju.h"
#include "game/state/JsonShuju.h"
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

// Asks by property name, so areas of unrelated classes can be read without a cast. A missing
// property, or one that is neither number nor bool, gives the fallback.
int prop_int_or(engine::Node& n, const char* name, int fallback) {
    auto v = n.get_property(name);
    return v && (v->is_number() || v->is_bool()) ? static_cast<int>(v->as_int()) : fallback;
}

bool prop_bool_or(engine::Node& n, const char* name, bool fallback) {
    auto v = n.get_property(name);
    return v && (v->is_number() || v->is_bool()) ? v->as_bool() : fallback;
}

// Cast pictures stand in as pale bars while the suit's frames are not drawn.
std::shared_ptr<engine::SpriteFrames> cast_frames(const std::string& resource) {
    // Ten frames, 0 to 9, must reach past the release frames 5 and 6 of Anim_suit1_skill1; a set
    // that ended sooner would finish without releasing an arrow.
    auto f = std::make_shared<engine::SpriteFrames>();
    for (const char* name : {"attack_down", "attack_up"}) {
        auto& a = f->add_animation(name, 20, false);
        for (int i = 0; i < 10; ++i)
            a.add_frame(resource + "/" + name + "_" + std::to_string(i) + ".png");
    }
    return f;
}

std::shared_ptr<engine::SpriteFrames> shooter_frames() {
    // Built on the first call and shared by all shooters, so a change made through one node's
    // frames would show in the others. The 24 frames cover the release frames 14 and 20.
    static std::shared_ptr<engine::SpriteFrames> frames = [] {
        auto f = std::make_shared<engine::SpriteFrames>();
        for (const char* name : {"attack_down", "attack_right", "attack_left", "attack_up"}) {
            auto& a = f->add_animation(name, 30, false);
            for (int i = 0; i < 24; ++i)
                a.add_frame(std::string("sprite/effect/skill/gongjian_") + name + "_" +
                            std::to_string(i) + ".png");
        }
        return f;
    }();
    return frames;
}

// A 2 px tolerance: positions come from tweens that end exactly on a centre.
bool same_place(Vec2 a, Vec2 b) {
    // Each axis is tested by itself and the limit is strict: an offset of 1.9 px passes, 2.0 does
    // not.
    return std::abs(a.x - b.x) < 2.0 && std::abs(a.y - b.y) < 2.0;
}

}  // namespace

ShotLine shot_line(int facing) {
    switch (facing) {
        case Player::DOWN:
            return {pixel_step(facing), Player::UP, false, "attack_down"};
        case Player::RIGHT:
            return {pixel_step(facing), Player::LEFT, true, "attack_down"};
        case Player::LEFT:
            return {pixel_step(facing), Player::RIGHT, true, "attack_up"};
        case Player::UP:
            return {pixel_step(facing), Player::DOWN, false, "attack_up"};
        default:
            // An unknown facing gives a zero step, so the arrow's start and end fall on the same
            // point.
            return {{0, 0}, -1, false, "attack_up"};
    }
}

bool arrow_shows_back(int fangxiang) {
    // The argument is the arrow's own fangxiang, the reverse of its flight: DOWN belongs to an
    // arrow flying up and RIGHT to one flying left, and those two show the back.
    return fangxiang == Player::DOWN || fangxiang == Player::RIGHT;
}

const char* arrow_texture(int fangxiang) {
    return arrow_shows_back(fangxiang) ? "sprite/effect/skill/jian_beimian.png"
                                       : "sprite/effect/skill/jian.png";
}

// ---- the arrow ----------------------------------------------------------------

skill_gongjian_jian::skill_gongjian_jian() : Area2D("skill_gongjian_jian") {
    // With no layer of its own the arrow does the detecting, through its mask; other areas do not
    // find it through theirs.
    collision_layer = 0;
    collision_mask = player_layers::bumped;  // what the player's ray meets
    add_new_child<engine::CollisionShape2D>(
        "CollisionShape2D", engine::ConvexPolygonShape{{{0, -20}, {40, 0}, {0, 20}, {-40, 0}}});
    sprite = add_new_child<engine::Sprite>("sprite");
    animation = add_new_child<engine::AnimationPlayer>("animation");
    animation->add_animation("chuxian", chuxian_s);
    animation->animation_finished.connect(life(), [this](const std::string& name) {
        // ready() has already begun a flight of 0.3 s. "chuxian" ends after 0.1 s, with a third of
        // the way covered, and the remaining two thirds get a full 0.3 s again, so an unhindered
        // flight lasts about 0.4 s. The done_ test keeps an arrow that has already hit from
        // setting off again.
        if (name == "chuxian" && !done_) fly(flight_s);  // the flight starts again from here
    });
    area_entered.connect(life(), [this](engine::Area2D* a) { _on_area_entered(a); });
}

void skill_gongjian_jian::ready() {
    sprite->flip_h = sprite_fliph;
    sprite->texture = arrow_texture(fangxiang);
    if (arrow_shows_back(fangxiang)) sprite->position = {0, -68};
    fly(flight_s);
    animation->play("chuxian");
}

void skill_gongjian_jian::bind_properties(engine::PropertyList& list) {
    Area2D::bind_properties(list);
    list.add("atk", &atk);
    list.add("fangxiang", &fangxiang);
    list.add("end_position", &end_position);
    list.add("sprite_fliph", &sprite_fliph);
    list.add("demage", &demage);
}

void skill_gongjian_jian::fly(double duration_s) {
    // The earlier tween must go first. Left running, it would write position against the new one
    // and its finish would call landed() too early.
    if (flight_) flight_->kill();
    flight_ = engine::create_tween(this);
    flight_->tween_property("position", Value(end_position), duration_s)
        .set_trans(engine::Trans::Linear);
    flight_->finished.connect(life(), [this] { landed(); });
}

Player* skill_gongjian_jian::player() const {
    // Looked up at each use and not kept, so no pointer can go stale; the result is null outside a
    // tree.
    return tree() ? level_player(*tree()) : nullptr;
}

void skill_gongjian_jian::finish_turn() {
    if (Player* p = player()) p->skill1_panduan = true;
}

void skill_gongjian_jian::landed() {
    // queue_free() only queues the removal, so a tween end can still arrive after a hit. The latch
    // keeps the turn from being ended a second time.
    if (done_) return;
    done_ = true;
    finish_turn();
    queue_free();
}

void skill_gongjian_jian::_on_area_entered(engine::Area2D* area) {
    // In the switch below, break leads to queue_free() and return lets the arrow fly on. A case
    // that sets done_ must therefore break: after a return, landed() would leave early on done_
    // and the arrow would never be freed.
    if (done_ || !area || !tree()) return;
    engine::SceneTree& t = *tree();
    // Monsters are recognised by class before `type` is read, so the switch does not see them.
    if (Monster* m = as_monster(area)) {
        if (m->chushi() != 1) return;  // a hidden monster does not stop it
        hit_monster(*m);
        return;
    }
    const int type = prop_int_or(*area, "type", 0);
    const int chushi = prop_int_or(*area, "chushi", 0);
    switch (type) {
        case kind_code::npc_smalllaoshu:
            done_ = true;
            finish_turn();
            break;
        case kind_code::jiguan_skill_gong:
            // armed targets only, even a hidden one
            if (!prop_bool_or(*area, "qidong", false)) return;
            done_ = true;
            play_once(t, sound_jiguan, 0);
            area->set_property("kaiqi", Value(1));
            break;
        case kind_code::jiguan_FOE_cuihui:
            if (chushi != 1) return;
            done_ = true;
            area->set_property("kaiqi", Value(1));
            break;
        case kind_code::jingling: {
            if (chushi != 1) return;
            done_ = true;
            auto* anim =
                dynamic_cast<engine::AnimationPlayer*>(area->find_child("animation", false));
            const bool hurt = prop_bool_or(*area, "shoushang", false);
            if (anim)
                anim->play(hurt ? "diaoxue2" : "diaoxue");
            else
                engine::log_once(
                    engine::LogLevel::Warning, "arrow:elf:" + area->name(),
                    "arrow: elf \"" + area->name() + "\" has no animation; the hit shows nothing");
            break;
        }
        case kind_code::jiguan_skill_gong_fantan: {
            if (chushi != 1) return;
            done_ = true;
            // The facing is handed over before "fantan" starts, so whatever that clip sets off
            // already finds it.
            area->set_property("fangxiang", Value(fangxiang));
            if (auto* anim =
                    dynamic_cast<engine::AnimationPlayer*>(area->find_child("animation", false)))
                anim->play("fantan");
            if (Player* p = player()) p->hit_by_foe();
            break;
        }
        default:
            return;  // flies on
    }
    queue_free();
}

void skill_gongjian_jian::hit_monster(Monster& m) {
    // Latched before anything else, so an overlap reported during the calls below cannot start a
    // second hit. The removal is merely queued, which is why tree() and the members can still be
    // used afterwards.
    done_ = true;
    queue_free();
    engine::SceneTree* t = tree();
    PlayerShuju* ps = shuju_of(t);
    Player* p = player();
    if (t) play_once(*t, sound_monster, -5);
    m.shouji_type = Monster::HIT_ARROW;
    if (m.skill == 5) m.skill_huifu = false;
    const double factor = ps ? ps->skill1_value_1 : 0.8;
    int damage = 0;
    // For a wudi_normal monster damage stays 0, yet the hit still passes through the hp, turn,
    // rage and reaction steps below.
    if (!m.wudi_normal) {
        const int base = damage_base(atk, m.def);
        // Equal facings mean a head-on hit, since the arrow carries the reverse of the shot; any
        // other side, flanks included, earns the bonus, except with skill 4. With base 7 and
        // factor 0.8, head-on gives 5.6, cut to 5; with tf_beici at 1.5 the other sides give 8.4,
        // cut to 8.
        if (m.fangxiang == fangxiang || m.skill == 4) {
            damage = static_cast<int>(std::trunc(base * factor));
        } else {
            count_backstab(t);
            damage = static_cast<int>(std::trunc(base * (ps ? ps->tf_beici : 1.0) * factor));
        }
    }
    demage = damage;
    m.lose_hp = damage;
    m.set_hp(m.hp() - damage);
    // A skill 4 monster is given its own facing, in line with the damage above, where it too
    // counts as struck head-on from every side.
    m.shouji_fangxiang = m.skill == 4 ? m.fangxiang : fangxiang;

    // True when the monster stands on the cell directly before the player. It uses the player's
    // present facing, not the arrow's reversed one.
    const bool point_blank =
        p && same_place(m.global_position(), p->global_position() + pixel_step(p->fangxiang));
    if (m.gongjian_fantan == 1 && p && ps) {
        // half the hit comes back; the shot ends when the player's hurt ends
        const int back = static_cast<int>(std::ceil(damage * 0.5));
        p->lose_hp = back;
        ps->set_hp(ps->hp() - back);
        if (ps->hp() > 0) {
            p->anim_player->stop();
            p->anim_player->play("shouji");
            p->anim_2->set_visible(false);
            p->anim_2->stop();
            p->bones_sprite->set_visible(true);
            p->bones_sprite->play("shougongji", false, 1.2);
        }
    } else {
        // The blow owed is noted on both sides, player and monster, and in PlayerShuju. A shot
        // from two or more cells away skips this and simply ends the turn.
        if (point_blank && !m.wudi_normal && m.id != 9 && ps) {
            // a monster shot point-blank always answers
            p->skill1_shouji = true;
            hit_exchange::blow_owed(*ps);
            m.player_skill1_fanji = true;
        }
        if (p) p->skill1_panduan = true;
    }
    // Reached from both branches, so a bounced hit and one that did no damage spend rage as well.
    if (t) spend_rage(*t);
    // Reads hp after the damage was taken off; a monster with none left gets no stun, counter or
    // hurt reaction here.
    if (m.hp() > 0) {
        m.skill_fanwei(fangxiang);
        if (m.yun_type == 1 && !m.wudi_normal) {
            m.stun();
        } else if (point_blank && m.skill == 1) {
            m.fanji_attack = true;
        }
        // The same test as for the stun, so that the hurt reaction does not follow on top of it. A
        // monster with id 9 plays its clip directly and keeps its state.
        if (!(m.yun_type == 1 && !m.wudi_normal)) {
            if (m.id == 9)
                m.animation->play("shouji");
            else
                m.state = Monster::SHOUJI;
        }
    }
}

// ---- the player's cast ------------------------------------------------------------

Anim_suit1_skill1::Anim_suit1_skill1() : AnimatedSprite("Anim_suit1_skill1") {
    // Default frames give set_animation() something to select while the node is outside the tree,
    // where the suit cannot be looked up yet.
    frames = cast_frames("sprite/drogon/suit/01/player01_skill1");
    set_animation("attack_up");
    animation_finished.connect(life(), [this](const std::string& n) { _on_animation_finished(n); });
}

int Anim_suit1_skill1::release_frame() const {
    return animation() == "attack_down" ? 6 : 5;
}

void Anim_suit1_skill1::ready() {
    engine::SceneTree* t = tree();
    const auto* js = t ? t->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    const PlayerShuju* ps = shuju_of(t);
    const int suit = ps ? ps->now_suit() : 1;
    if (js && js->suit_data.has(suit)) {
        // The direction chosen before the node was added must survive the change of frames, so its
        // name is kept and selected again on the new set.
        const std::string current = animation();
        frames = cast_frames(js->suit_data.get_text(suit, "skill1_resource"));
        set_animation(current);
    }
    play();
    set_physics_process(true);
}

void Anim_suit1_skill1::physics_process(double /*delta_s*/) {
    if (released_) return;
    // Compared with >= because a long step can jump over the release frame itself.
    if (frame() >= release_frame()) release();
}

void Anim_suit1_skill1::release() {
    // Set before the checks, so a release that finds no tree or player is not tried again on the
    // next step.
    released_ = true;
    set_physics_process(false);
    engine::SceneTree* t = tree();
    auto* p = dynamic_cast<Player*>(parent());
    if (!t || !p) return;
    if (auto* lv = Guanqia_1::running(*t); lv && lv->jiguan_sort) {
        auto made = instance_scene(*t, skill_gongjian_jian::scene_path);
        if (auto* arrow = dynamic_cast<skill_gongjian_jian*>(made.get())) {
            const PlayerShuju* ps = shuju_of(t);
            const ShotLine line = shot_line(p->fangxiang);
            const int range = ps ? ps->skill1_fanwei_zhenshi() : 3;
            arrow->atk = ps ? ps->real_atk : 0;
            arrow->fangxiang = line.fangxiang;
            arrow->sprite_fliph = line.mirrored;
            // The arrow becomes a child of jiguan_sort, so the player's global position is first
            // converted into that node's space.
            const Vec2 start = lv->jiguan_sort->to_local(p->global_position()) + line.first_cell;
            arrow->position = start;
            // Range counts cells from the player, and the first is already in start. With range 3
            // the arrow starts one step away and ends three steps away; with range 1 start and end
            // are the same cell.
            arrow->end_position = start + line.first_cell * double(range - 1);
            lv->jiguan_sort->add_child(std::move(made));
        }
    } else {
        engine::log_once(engine::LogLevel::Warning, "bow:no_jiguan_sort",
                         "bow: the running level has no jiguan_sort; the arrow is not laid");
        p->skill1_panduan = true;  // the shot still ends
    }
    // Runs whether or not an arrow was laid, so revealed members of the group get their step after
    // a failed shot too.
    t->call_group("FOE_move", [](engine::Node& n) {
        if (prop_int_or(n, "chushi", 0) == 1) n.set_property("step_from_attack", Value(true));
    });
}

void Anim_suit1_skill1::_on_animation_finished(const std::string& /*name*/) {
    if (auto* p = dynamic_cast<Player*>(parent())) {
        // The end of the cast and the end of the shot are tracked apart: this clears
        // skill1_anim_end while the arrow sets skill1_panduan, and either can come first.
        p->skill1_anim_end = false;
        p->daiji_animation(p->fangxiang);
    }
    queue_free();
}

void Anim_suit1_skill1::draw(engine::Canvas& canvas) const {
    // a bow's arc stands for the cast's pictures
    std::vector<Vec2> arc;
    // Nine points from -1 to 1 radian; the middle one, at a = 0, lies at (0, -30).
    for (int i = 0; i <= 8; ++i) {
        const double a = -1.0 + 2.0 * i / 8.0;
        arc.push_back({std::sin(a) * 40 * (flip_h ? -1 : 1), -std::cos(a) * 50 + 20});
    }
    canvas.draw_polyline(arc, engine::Color{0.9f, 0.8f, 0.5f, 0.7f}, 3);
}

// ---- a placed shooter's cast -------------------------------------------------------

Anima_skill_gongjian::Anima_skill_gongjian() : AnimatedSprite("Anima_skill_gongjian") {
    frames = shooter_frames();
    set_animation("attack_down");
    animation_finished.connect(life(), [this](const std::string&) { queue_free(); });
}

int Anima_skill_gongjian::release_frame() const {
    const std::string& a = animation();
    return a == "attack_down" || a == "attack_right" ? 14 : 20;
}

void Anima_skill_gongjian::ready() {
    play();
    set_process(true);
}

void Anima_skill_gongjian::process(double /*delta_s*/) {
    if (!released_ && frame() >= release_frame()) release();
}

void Anima_skill_gongjian::release() {
    released_ = true;
    set_process(false);
    engine::SceneTree* t = tree();
    engine::Node* holder = parent();
    if (!t || !holder) return;
    static const std::pair<const char*, int> facing_of[] = {{"attack_down", Player::DOWN},
                                                            {"attack_right", Player::RIGHT},
                                                            {"attack_left", Player::LEFT},
                                                            {"attack_up", Player::UP}};
    // There is no player to ask for a facing, so it is derived from the animation's name; an
    // unlisted name leaves DOWN.
    int facing = Player::DOWN;
    for (const auto& [name, d] : facing_of)
        if (animation() == name) facing = d;
    auto made = instance_scene(*t, skill_gongjian_jian::scene_path);
    auto* arrow = dynamic_cast<skill_gongjian_jian*>(made.get());
    if (!arrow) return;
    const PlayerShuju* ps = shuju_of(t);
    const ShotLine line = shot_line(facing);
    const int range = ps ? ps->skill1_fanwei_zhenshi() : 3;
    arrow->atk =
        ps ? static_cast<int>(std::trunc(ps->atk() * (1 + ps->atk_buff()) * ps->skill1_value_1))
           : 0;
    arrow->fangxiang = line.fangxiang;
    // The arrow is added beside the shooter under the same parent, so the shooter's local position
    // serves without conversion.
    const Vec2 start = position + line.first_cell;
    arrow->position = start;
    // Measured from the shooter, not from start, so the full range is used: range 3 again ends
    // three steps away.
    arrow->end_position = position + line.first_cell * double(range);
    holder->add_child(std::move(made));
}

void register_bow(engine::SceneRegistry& registry) {
    // The arrow can be made by kind name or by scene path; the two casts are registered by scene
    // path alone.
    registry.register_kind(skill_gongjian_jian::kind_name,
                           [] { return std::make_unique<skill_gongjian_jian>(); });
    registry.register_scene(skill_gongjian_jian::scene_path,
                            [] { return std::make_unique<skill_gongjian_jian>(); });
    registry.register_scene(Anim_suit1_skill1::scene_path,
                            [] { return std::make_unique<Anim_suit1_skill1>(); });
    registry.register_scene(Anima_skill_gongjian::scene_path,
                            [] { return std::make_unique<Anima_skill_gongjian>(); });
}

}  // namespace game

#include "game/level/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/sprite.h"
#include "engine/render/ysort.h"
#include "engine/tiled/tiled_loader.h"
#include "engine/tilemap/tile_map.h"
#include "game/app/app.h"
#include "game/combat/skill_gongjian_jian.h"
#include "game/level/Guanqia_1.h"
#include "game/level/UI_touch/ctl_move_anjian.h"
#include "game/level/item_toast.h"
#include "game/level/level_record.h"
#include "game/level/player_state_link.h"
#include "game/level/shaker.h"
#include "game/monsters/Monster.h"
#include "game/objects/object_model.h"
#include "game/state/ArchiveShuju.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/kind_codes.h"
#include "game/state/scene_links.h"

namespace game {

using engine::Array;
using engine::Cell;
using engine::Node;
using engine::Value;
using engine::Vec2;

// ---- geometry ----------------------------------------------------------------

StepGeometry step_geometry(int d) {
    // tile_width 85 and tile_high 42.5 of PlayerShuju
    switch (d) {
        case Player::RIGHT:
            return {{1, 0}, {85, 42.5}, {1, 3}, {1, 2}};
        case Player::LEFT:
            return {{-1, 0}, {-85, -42.5}, {1, -3}, {1, -2}};
        case Player::UP:
            return {{0, -1}, {85, -42.5}, {1, -3}, {1, -2}};
        case Player::DOWN:
            return {{0, 1}, {-85, 42.5}, {1, 3}, {1, 2}};
        default:
            return {};
    }
}

int opposite_direction(int d) {
    switch (d) {
        case Player::UP:
            return Player::DOWN;
        case Player::DOWN:
            return Player::UP;
        case Player::LEFT:
            return Player::RIGHT;
        case Player::RIGHT:
            return Player::LEFT;
        default:
            return d;
    }
}

std::vector<Cell> sight_window(Cell p, int d, Cell sight, int first_row) {
    if (d < Player::LEFT || d > Player::DOWN) return {p};
    const int s = sight.y < 0 ? -1 : 1;
    const int rows = std::abs(sight.y);
    const bool vertical = d == Player::UP || d == Player::DOWN;
    std::vector<Cell> out;
    for (int j = first_row; j <= rows; ++j)
        for (int k = -sight.x; k <= sight.x; ++k)
            out.push_back(vertical ? Cell{p.x + k, p.y + s * j} : Cell{p.x + s * j, p.y + k});
    return out;
}

namespace {

// A band across the facing: from the centres of the two side neighbours, `ahead`
// steps along the facing. Corner order: side a, a ahead, b ahead, side b.
std::vector<Vec2> band_polygon(int d, double across, double ahead) {
    int side_a = 0, side_b = 0;
    switch (d) {
        case Player::DOWN:
            side_a = Player::LEFT, side_b = Player::RIGHT;
            break;
        case Player::RIGHT:
            side_a = Player::UP, side_b = Player::DOWN;
            break;
        case Player::UP:
            side_a = Player::RIGHT, side_b = Player::LEFT;
            break;
        case Player::LEFT:
            side_a = Player::UP, side_b = Player::DOWN;
            break;
        default:
            return {};
    }
    Vec2 a = pixel_step(side_a) * across, b = pixel_step(side_b) * across;
    Vec2 f = pixel_step(d) * ahead;
    return {a, a + f, b + f, b};
}

// The decoration detector reaches one row further than the mechanism detector:
// decorations stand tall and should be up before the player is next to them.
constexpr double kXiushiwuAhead = 3.5;
constexpr double kJianceX = 1.0;
constexpr double kJianceY = 2.5;

}  // namespace

std::vector<Vec2> jiance_jiguan_polygon(int d) {
    return band_polygon(d, kJianceX, kJianceY);
}

bool main_id_blocks(int main_id) {
    return main_id == -1 || main_id == 2;
}
bool teshu_id_raised(int id) {
    return id == 1 || id == 3 || id == 9 || id == 11;
}

// ---- small helpers -------------------------------------------------------------

namespace {

int prop_int(const Node& n, const char* name, int fallback = 0) {
    auto v = n.get_property(name);
    return v && v->is_number() ? static_cast<int>(v->as_int()) : fallback;
}

bool prop_bool(const Node& n, const char* name, bool fallback = false) {
    auto v = n.get_property(name);
    return v && (v->is_bool() || v->is_number()) ? v->as_bool() : fallback;
}

bool has_prop(const Node& n, const char* name) {
    return n.get_property(name).has_value();
}

std::string value_key_text(const Value& v) {
    if (v.is_string()) return v.as_string();
    if (v.is_number()) return std::to_string(v.as_int());
    return {};
}

// The node that carries the `type` of whatever the ray met: the collider itself
// or the first ancestor with one (an object may hold its area as a child).
Node* typed_object(Node* n) {
    for (; n; n = n->parent())
        if (n->get_property("type")) return n;
    return nullptr;
}

// Monster kinds: only they are attacked. A kind derived from Monster counts too,
// so a kind added later needs no change here; a floor area or anything else that
// only carries monster-like members (or joins "monster") never does.
bool is_monster(Node& n) {
    static const char* const kinds[] = {"Monster", "Boss_yezhu", "FOE_chuanshanjia",
                                        "FOE_dujiaoshou", "FOE_limao"};
    for (const char* k : kinds)
        if (n.kind() == k) return true;
    return dynamic_cast<Monster*>(&n) != nullptr;
}

bool is_plate(const Node& n) {
    return n.kind() == "jiguan_caita" || n.kind() == "jiguan_caita_time" ||
           n.is_in_group("jiguan_caita") || n.is_in_group("jiguan_caita_time");
}

bool is_quest_npc(const Node& n) {
    return n.kind() == "npc" || n.is_in_group("obj_NPC");
}

void log_missing(const Node& obj, const std::string& what) {
    engine::log_once(engine::LogLevel::Warning, "player:missing:" + obj.kind() + ":" + what,
                     "player: " + obj.path() + " (kind \"" + obj.kind() + "\", type " +
                         std::to_string(prop_int(obj, "type")) + ") has no \"" + what +
                         "\"; the bump does nothing");
}

}  // namespace

// ---- construction --------------------------------------------------------------

Player::Player() : KinematicBody2D("player") {
    collision_layer = player_layers::body;
    collision_mask = 0;
    add_to_group("player");
    build_nodes();
    build_animations();
    // by name for the state singletons, which know no level headers
    add_method("ui_tishi", [this](const engine::Array& a) {
        if (!a.empty()) ui_tishi(static_cast<int>(a[0].as_int()));
    });
}

Player::~Player() = default;

void Player::build_nodes() {
    body_shape = add_new_child<engine::CollisionShape2D>("body_shape", engine::CircleShape{10});

    body = add_new_child<engine::Node2D>("body");
    jiaodi_sprite = body->add_new_child<engine::Polygon2D>("jiaodi_sprite");
    {
        auto* ring = static_cast<engine::Polygon2D*>(jiaodi_sprite);
        for (int i = 0; i < 24; ++i) {
            double a = i * 2.0 * 3.14159265358979 / 24;
            ring->polygon.push_back({std::cos(a) * 30, std::sin(a) * 12});
        }
        ring->color = engine::Color{1, 1, 1, 0.16f};
    }
    bones_sprite = body->add_new_child<player_bones>();
    bones_sprite->add_animation("daiji", 1.2);
    bones_sprite->add_animation("shougongji", 0.45);
    anim_2 = body->add_new_child<player_frames>("anim_2");
    anim_2->set_visible(false);
    anim_move = body->add_new_child<player_frames>("anim_move");
    anim_move->set_visible(false);
    bq = body->add_new_child<player_bq>();
    bq->position = {0, -120};

    camera = add_new_child<engine::Camera2D>("camera");
    camera_shaker = camera->add_new_child<shaker>();

    raycast_one = add_new_child<engine::RayCast2D>("raycast_one");
    raycast_one->enabled = false;  // cast on demand only
    raycast_one->collide_with_areas = true;
    raycast_one->collide_with_bodies = false;
    raycast_one->collision_mask = player_layers::bumped;

    area_xiushiwu = add_new_child<engine::Area2D>("area_xiushiwu");
    area_xiushiwu->collision_layer = player_layers::jiance_xiushiwu;
    area_xiushiwu->collision_mask = 0;
    area_xiushiwu->set_monitoring(false);  // the decorations watch it, not the other way
    for (int d = LEFT; d <= DOWN; ++d) {
        auto* s = area_xiushiwu->add_new_child<engine::CollisionShape2D>(
            "shape_" + std::to_string(d),
            engine::ConvexPolygonShape{band_polygon(d, kJianceX, kXiushiwuAhead)});
        s->set_disabled(true);
        xiushiwu_shapes[static_cast<std::size_t>(d)] = s;
    }

    area_jiguan = add_new_child<engine::Area2D>("area_jiguan");
    area_jiguan->collision_layer = player_layers::jiance_jiguan;
    area_jiguan->collision_mask = 0;
    area_jiguan->set_monitoring(false);
    jiguan_shape = area_jiguan->add_new_child<engine::CollisionShape2D>("shape");
    jiguan_shape->set_disabled(true);

    ctl_item_tishi = add_new_child<engine::Node2D>("ctl_item_tishi");
    ctl_item_tishi->position = {0, -150};
    nuqi_progress = add_new_child<engine::Node2D>("nuqi_progress");
    nuqi_progress->position = {0, -135};
    nuqi_progress->set_visible(false);
    for (std::size_t i = 0; i < nuqi_pips.size(); ++i) {
        auto* pip = nuqi_progress->add_new_child<engine::Polygon2D>("pip_" + std::to_string(i));
        pip->position = {-16.0 + 16.0 * static_cast<double>(i), 0};
        pip->polygon = {{0, -6}, {5, 0}, {0, 6}, {-5, 0}};
        pip->color = engine::Color{1, 0.55f, 0.2f, 1};
        pip->set_visible(false);
        nuqi_pips[i] = pip;
    }
    obj_number = add_new_child<engine::Label>("obj_number");
    obj_number->position = {-60, -190};
    obj_number->size = {120, 26};
    obj_number->align = engine::HAlign::Center;
    obj_number->style.size_px = 26;
    obj_number->style.color = engine::Color{1, 0.35f, 0.35f, 1};
    obj_number->set_visible(false);
    auto bar = [this](const char* name, double y, engine::Color fill, engine::Label*& text) {
        auto* b = add_new_child<engine::ProgressBar>(name);
        b->position = {-40, y};
        b->size = {80, 7};
        b->fill_color = fill;
        b->set_visible(false);
        text = b->add_new_child<engine::Label>(std::string(name) + "_text");
        text->position = {0, -16};
        text->size = {80, 14};
        text->align = engine::HAlign::Center;
        text->style.size_px = 12;
        return b;
    };
    hp_bar = bar("hp_bar", -150, engine::Color{0.9f, 0.3f, 0.3f, 1}, hp_bar_text);
    mp_bar = bar("mp_bar", -141, engine::Color{0.3f, 0.55f, 0.95f, 1}, mp_bar_text);
    obj_number_anim = add_new_child<engine::AnimationPlayer>("obj_number_anim");
    obj_number_anim->root_node = "..";
    anim_level_up = body->add_new_child<engine::AnimatedSprite>("anim_level_up");
    anim_level_up->position = {0, -60};
    anim_level_up->set_visible(false);
    {
        auto frames = std::make_shared<engine::SpriteFrames>();
        auto& a = frames->add_animation("default", 15, false);
        for (int i = 0; i < 12; ++i)
            a.add_frame("sprite/effect/level_up/level_up_" + std::to_string(i) + ".png");
        anim_level_up->frames = frames;
    }
    anim_level_up->animation_finished.connect(life(), [this](const std::string&) {
        anim_level_up->set_visible(false);
        anim_level_up->stop();
        anim_level_up->set_frame(0);
    });
    ctl_move_anjian = add_new_child<game::ctl_move_anjian>();
    bump = add_new_child<step_refused>();

    audio_shouji = add_new_child<engine::AudioPlayer>("audio_shouji");
    audio_shouji->stream = "audio/player/shouji.mp3";
    audio_move = add_new_child<engine::AudioPlayer>("audio_move");
    audio_move->stream = "audio/player/move.mp3";

    anim_player = add_new_child<engine::AnimationPlayer>("anim_player");
    anim_player->root_node = "..";
    anim_player->animation_finished.connect(
        life(), [this](const std::string& name) { _on_anim_player_finished(name); });
    anim_2->animation_finished.connect(
        life(), [this](const std::string& name) { _on_anim_2_finished(name); });
}

void Player::build_animations() {
    using engine::Animation;
    const engine::Color white{1, 1, 1, 1}, red{1, 0.45f, 0.45f, 1};

    auto& shouji = anim_player->add_animation("shouji", 0.4);
    auto& flash = shouji.add_value_track("body:modulate", Animation::Interpolation::Discrete);
    for (int i = 0; i <= 4; ++i) flash.add_key(i * 0.1, i % 2 ? red : white);

    // the body sinks and shrinks into the hole
    auto& fall = anim_player->add_animation("diaoluoxuanya", 0.6);
    fall.add_value_track("body:position").add_key(0.0, Vec2{0, 0}).add_key(0.6, Vec2{0, 46});
    fall.add_value_track("body:scale").add_key(0.0, Vec2{1, 1}).add_key(0.6, Vec2{0.35, 0.35});
    fall.add_value_track("body:modulate:a").add_key(0.0, 1.0).add_key(0.6, 0.0);

    auto& chuxian = anim_player->add_animation("chuxian", 0.4);
    chuxian.add_value_track("body:position").add_key(0.0, Vec2{0, -24}).add_key(0.4, Vec2{0, 0});
    chuxian.add_value_track("body:scale").add_key(0.0, Vec2{1, 1}).add_key(0.4, Vec2{1, 1});
    chuxian.add_value_track("body:modulate:a").add_key(0.0, 0.0).add_key(0.4, 1.0);

    // the number rises and goes; the bars stay a moment longer
    for (const char* name : {"diaoxue", "huifu"}) {
        auto& a = obj_number_anim->add_animation(name, 0.8);
        a.add_value_track("obj_number:position")
            .add_key(0.0, Vec2{-60, -190})
            .add_key(0.6, Vec2{-60, -225});
        a.add_value_track("obj_number:visible", Animation::Interpolation::Discrete)
            .add_key(0.0, std::string(name) == "diaoxue")
            .add_key(0.6, false);
        for (const char* b : {"hp_bar:visible", "mp_bar:visible"})
            a.add_value_track(b, Animation::Interpolation::Discrete).add_key(0.8, false);
    }

    auto& xiaoshi = anim_player->add_animation("xiaoshi", 0.5);
    xiaoshi.add_value_track("body:modulate:a").add_key(0.0, 1.0).add_key(0.5, 0.0);

    const std::pair<const char*, const char*> emotes[] = {
        {"bq_wenhao", "?"}, {"bq_angry", "#"}, {"bq_weixian", "!"}};
    for (const auto& [name, mark] : emotes) {
        auto& a = anim_player->add_animation(name, 1.0);
        a.add_value_track("body/bq:text", Animation::Interpolation::Discrete).add_key(0.0, mark);
        a.add_value_track("body/bq:visible", Animation::Interpolation::Discrete)
            .add_key(0.0, true)
            .add_key(1.0, false);
        a.add_value_track("body/bq:position")
            .add_key(0.0, Vec2{0, -110})
            .add_key(0.2, Vec2{0, -122});
    }
}

void Player::bind_properties(engine::PropertyList& list) {
    KinematicBody2D::bind_properties(list);
    list.add("state", &state);
    list.add("fangxiang", &fangxiang);
    list.add("speed", &speed);
    list.add("shiye_id", &shiye_id);
    list.add("ismoving", &ismoving);
    list.add("isdaiji", &isdaiji);
    list.add("move_to_fushi", &move_to_fushi);
    list.add("lose_hp", &lose_hp);
    list.add("story_move", &story_move);
    list.add("cbt_zhuiya", &cbt_zhuiya);
    list.add("dead_state", &dead_state);
    list.add("skill1_panduan", &skill1_panduan);
    list.add("skill1_anim_end", &skill1_anim_end);
    list.add("skill1_shouji", &skill1_shouji);
    list.add("boss_next_attack", &boss_next_attack);
    list.add("luoshi_jizhong", &luoshi_jizhong);
    list.add("switch_timer_s", &switch_timer_s);
    list.add("delay_timer_s", &delay_timer_s);
}

// ---- links to the level and the singletons -----------------------------------

Guanqia_1* Player::level() const {
    return tree() ? Guanqia_1::running(*tree()) : nullptr;
}

engine::TileMap* Player::layer(const char* name) const {
    auto* lv = level();
    if (!lv) return nullptr;
    const std::string n = name;
    if (n == "tilemap") return lv->tilemap;
    if (n == "tilemap_teshu") return lv->tilemap_teshu;
    if (n == "tile_jiguan") return lv->tile_jiguan;
    return nullptr;
}

PlayerShuju* Player::shuju() const {
    return tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
}

void Player::call_on(Node* target, const std::string& method, const Array& args) {
    if (!target) return;
    if (!target->call(method, args)) log_missing(*target, method);
}

// ---- start-up and the state handler -----------------------------------------

void Player::ready() {
    camera->position = {0, 0};  // a child of the player: centred on it
    camera->make_current();
    link_player_to_state(*this);
    tasks.start(start_up(), "Player.start_up");
}

engine::Task<void> Player::start_up() {
    // the level driver places the player, faces it and runs the first reveal
    // during this frame
    co_await engine::next_idle_frame();
    const PlayerShuju* ps = shuju();
    _choose_suit_sprite(ps ? ps->now_suit() : 1);
    daiji_animation(fangxiang);
    jiance_xiushiwu(fangxiang);
    set_physics_process(true);
}

void Player::physics_process(double /*delta_s*/) {
    switch (state) {
        case DAIJI:
            state_daiji();
            break;
        case MOVIE:
            if (story_move)
                move_anim(fangxiang);
            else
                daiji_animation(fangxiang);
            break;
        case ATTACK:
            state_attack();
            break;
        case SHOUJI:
            state_shouji();
            break;
        case SKILL_GONGJIAN:
            state_skill_gongjian();
            break;
        // MOVE: the step tween ends the step. WAITING, SHOUJI_FOE, DEAD_WAIT: moved
        // on from outside.
        default:
            break;
    }
}

void Player::state_daiji() {
    PlayerShuju* ps = shuju();
    if (!ps || !ps->caozuo || !tree()) {
        daiji_animation(fangxiang);
        return;
    }
    // one direction a frame, always in this order
    static const std::pair<const char*, int> actions[] = {
        {"ui_right", RIGHT}, {"ui_left", LEFT}, {"ui_up", UP}, {"ui_down", DOWN}};
    auto& input = tree()->input();
    for (const auto& [action, d] : actions) {
        if (input.is_action_pressed(action)) {
            _teshu_before_move(d);
            return;
        }
    }
    bump->release();
    daiji_animation(fangxiang);
}

// ---- a directional try and the step ---------------------------------------------

void Player::_teshu_before_move(int d) {
    if (d < LEFT || d > DOWN) return;
    raycast_one->target_position = pixel_step(d);
    raycast_one->force_raycast_update();
    if (raycast_one->is_colliding()) {
        area_panduan(*raycast_one, d);
        return;
    }
    move(map_step(d), pixel_step(d), sight_vector(d), d, true);
}

void Player::move_also(int d) {
    if (d < LEFT || d > DOWN) return;
    fangxiang = d;
    move(map_step(d), pixel_step(d), sight_vector(d), d, false);
}

bool Player::move(Cell step, Vec2 pixels, Cell sight, int d, bool test) {
    const Cell from = cell();
    const Cell target = from + step;
    if (test && !is_walkable(target)) {
        state = DAIJI;
        bump->refuse(*body, d, pixels);
        return false;
    }
    bump->cancel();
    fangxiang = d;
    jiance_xiushiwu(d);
    jiance_jiguan(d);
    PlayerShuju* ps = shuju();
    if (ps && ps->daojishi_caita) ps->save_zuobiao = Vec2(from.x, from.y);

    if (step_tween_) step_tween_->kill();
    step_tween_ = engine::create_tween(this);
    step_tween_->tween_property("position", position + pixels, speed)
        .set_trans(engine::Trans::Linear);
    step_tween_->finished.connect(life(), [this] { _on_step_finished(); });
    ismoving = true;
    if (!isdaiji) {
        audio_move->play();
        move_anim(d);
        state = MOVE;
    } else {
        state = MOVIE;  // a slide: no walk sound, no walk pose
    }

    if (ps) {
        ps->set_step_onoff(true);  // the world tick
        const Cell next = from + map_step(fangxiang);
        ps->next_zuobiao = Vec2(next.x, next.y);
    }
    if (engine::SceneTree* t = tree()) {
        t->call_group("FOE_move", [](Node& n) {
            if (prop_int(n, "chushi") == 1) n.set_property("step_from_move", true);
        });
        t->call_group("FOE_body", [](Node& n) { n.set_property("lianji", false); });
        t->call_group("monster", [](Node& n) { n.set_property("lianji", false); });
        regenerate_monsters(*t);
    }
    for (Cell c : sight_window(from, d, sight, 0)) reveal_cell(c);
    return true;
}

void Player::reveal_cell(Cell c) {
    auto* lv = level();
    if (!lv) return;
    if (lv->tilemap) lv->create_dikuai(*lv->tilemap, c);
    if (lv->tilemap_teshu) lv->create_dikuai_teshu(*lv->tilemap_teshu, c);
    if (lv->tile_jiguan) lv->create_jiguan(*lv->tile_jiguan, c);
}

void Player::start_jiance_dikuai() {
    const Cell p = cell();
    start_cell_ = p;
    for (Cell c : sight_window(p, fangxiang, sight_vector_start(fangxiang), -1)) reveal_cell(c);
    // at level start the mechanism band covers the cells behind the player
    jiance_jiguan(opposite_direction(fangxiang));
}

void Player::jiance_xiushiwu(int d) {
    for (int i = LEFT; i <= DOWN; ++i)
        xiushiwu_shapes[static_cast<std::size_t>(i)]->set_disabled(i != d);
}

void Player::jiance_jiguan(int d) {
    auto corners = jiance_jiguan_polygon(d);
    if (corners.empty()) {
        jiguan_shape->set_disabled(true);
        return;
    }
    jiguan_shape->set_shape(engine::ConvexPolygonShape{std::move(corners)});
    jiguan_shape->set_disabled(false);
}

// ---- the end of a step --------------------------------------------------------------

void Player::_on_step_finished() {
    step_tween_.reset();
    end_of_step();
    move_to_fushi = false;  // whichever branch was taken
    // A step that gives control straight back ended on firm ground: a later fall
    // comes back here. Floors that move the player lock it instead, so a fall
    // never reappears on a current that pushes it into the same hole.
    if (state == DAIJI) anquan_cell_ = cell();
    step_finished.emit();
}

void Player::end_of_step() {
    PlayerShuju* ps = shuju();
    auto* lv = level();

    // full exploration, counted at step ends only; ids of 500 and more never count
    if (lv && lv->id < 500 && !lv->tansuo100 && lv->total_gezi > 0 &&
        lv->revealed_cells() >= lv->total_gezi) {
        lv->tansuo100 = true;
        // A level left without save_dikuai (the teleport menu's travel) comes back
        // with its flag clear though the player has it listed: counted once only.
        bool listed = false;
        if (ps && ps->worldmap_tansuo100->is_array())
            for (const auto& e : *ps->worldmap_tansuo100)
                listed = listed || (e.is_number() && e.get<double>() == lv->id);
        if (!listed) {
            if (ps && (ps->worldmap_tansuo100->is_array() || ps->worldmap_tansuo100->is_null()))
                ps->worldmap_tansuo100->push_back(lv->id);
            if (auto* ar = tree()->singleton_as<ArchiveShuju>("ArchiveShuju"))
                ar->set_map_100(ar->map_100() + 1);
        }
    }
    if (ps && ps->mode_timehuisu_1() == 1) ps->set_step_value(ps->step_value() - 1);
    ismoving = false;
    if (!ps) {
        state = DAIJI;
        return;
    }

    if (ps->step_value() <= 0) {
        state = DEAD_WAIT;
        open_dead_screen();
        return;
    }
    const Cell here = cell();
    engine::TileMap* main_layer = layer("tilemap");
    engine::TileMap* teshu = layer("tilemap_teshu");
    if (main_layer && main_layer->get_cell(here) == -1) {
        const bool raised = teshu && teshu_id_raised(teshu->get_cell(here));
        if (!raised && !move_to_fushi) {
            fall();
        } else if (move_to_fushi) {
            move_to_fushi = false;
            state = MOVIE;  // the floating stone carries the player now
        } else {
            end_check_raised_floor();
        }
        return;
    }
    if (shiye_id != 0) {
        const int zone = shiye_id;
        tree()->call_group("Shiye", [zone](Node& n) {
            if (prop_int(n, "id") == zone) n.set_property("start", true);
        });
        state = MOVIE;
        return;
    }
    if (ps->movie) {
        state = MOVIE;
        if (ps->story_id != 0) instance_story();
        return;
    }
    if (ps->shouji_normal() > 0) {
        // a booked blow lands now
        state = SHOUJI_FOE;
        ps->set_shouji_normal(ps->shouji_normal() - 1);
        ps->set_hp(ps->hp() - lose_hp);
        show_hurt(false);
        return;
    }
    end_check_encounters();
}

void Player::arm_archer_statues() {
    tree()->call_group("FOE_body", [](Node& n) {
        if (prop_int(n, "chushi") == 2) n.set_property("action", true);
    });
}

// On a raised colour floor over an empty cell only hits and warnings are looked
// at; a pending story or sweep waits for a later step end.
void Player::end_check_raised_floor() {
    PlayerShuju* ps = shuju();
    arm_archer_statues();
    if (ps->shouji_cishu() > 0 || skill1_shouji) {
        daiji_animation(fangxiang);
        state = SHOUJI;
    } else if (ps->waring() > 0) {
        state = WAITING;
    } else {
        state = DAIJI;
    }
}

void Player::end_check_encounters() {
    PlayerShuju* ps = shuju();
    arm_archer_statues();
    if (ps->shouji_cishu() > 0 || skill1_shouji) {
        daiji_animation(fangxiang);
        state = SHOUJI;
    } else if (ps->waring() > 0) {
        daiji_animation(fangxiang);
        state = WAITING;
    } else if (boss_next_attack) {
        boss_charge_checks();
    } else if (tree()->first_node_in_group("boos_yezhu")) {
        boss_cast_checks();
    } else {
        state = DAIJI;
    }
}

void Player::boss_charge_checks() {
    bool acted = false;
    tree()->call_group("boos_yezhu", [this, &acted](Node& boss) {
        if (!prop_bool(boss, "skill_cf_yujing")) return;
        const int st = prop_int(boss, "state");
        if (st == 0) {
            daiji_animation(fangxiang);
            state = MOVIE;
            anim_player->play("bq_weixian");
            boss.set_property("state", yezhu_state::CHONGFENG);
            call_on(&boss, "_shifa_chongfeng", {Value(prop_int(boss, "fangxiang"))});
            acted = true;
        } else if (st == yezhu_state::CHONGFENG) {
            daiji_animation(fangxiang);
            state = MOVIE;
            call_on(&boss, "move_fangxiang");
            if (auto* sound = dynamic_cast<engine::AudioPlayer*>(boss.get_node("audio_chongfeng")))
                sound->play();
            call_on(&boss, "set_jiance_false");
            acted = true;
        }
    });
    if (!acted) state = DAIJI;
}

void Player::boss_cast_checks() {
    Node* boss = tree()->first_node_in_group("boos_yezhu");
    const int st = prop_int(*boss, "state");
    if (st == yezhu_state::SHIFA && prop_bool(*boss, "_ready_choose_zuobiao")) {
        call_on(boss, "_choose_zuobiao");
        call_on(boss, "_create_yujing");
        state = DAIJI;
    } else if (st == yezhu_state::SHIFA && prop_bool(*boss, "_ready_luoshi")) {
        call_on(boss, "_create_luoshi");
        state = MOVIE;
        luoshi_jizhong = true;
    } else {
        state = DAIJI;
    }
}

void Player::instance_story() {
    PlayerShuju* ps = shuju();
    Node* parent = this;
    if (ps->story_sort == 1) {
        ps->story_sort = 0;
        auto* lv = level();
        if (lv && lv->jiguan_sort) parent = lv->jiguan_sort;
    }
    const int story = ps->story_id;
    ps->movie = false;
    // hides the HUD, the direction controls and the minimap, then instances the scene
    GridObject::hand_over_to_story(*tree(), story, parent);
}

void Player::open_dead_screen() {
    if (PlayerShuju* ps = shuju()) ps->caozuo = false;
    add_to_running_scene(*tree(), instance_scene(*tree(), ui_dead_scene));
}

// ---- falls -----------------------------------------------------------------------

void Player::fall() {
    state = MOVIE;
    anim_player->stop();
    anim_player->play("diaoluoxuanya");
}

Cell Player::reappear_cell() const {
    if (anquan_cell_ && is_walkable(*anquan_cell_)) return *anquan_cell_;
    if (start_cell_) return *start_cell_;
    return cell();
}

void Player::stood_safely() {
    anquan_cell_ = cell();
}

void Player::reappear() {
    position = cell_centre(reappear_cell());
    anim_player->play("chuxian");
}

bool Player::count_fall_for_hidden_chest() {
    auto* lv = level();
    PlayerShuju* ps = shuju();
    if (!lv || lv->id != 8 || !ps || !ps->cbt_group->is_object()) return false;
    Json& maps = *ps->cbt_group;
    if (!maps.contains("2")) return false;  // treasure map 2 not owned
    Json& entry = maps["2"];
    if (!entry.is_array() || entry.size() < 2 || !entry[1].is_number() ||
        entry[1].get<double>() != 0)
        return false;  // solved already
    if (++cbt_zhuiya < 3) return false;
    auto* chest = dynamic_cast<engine::Node2D*>(tree()->first_node_in_group("baoxiang_chuxian"));
    if (!chest) {
        engine::log_once(engine::LogLevel::Warning, "player:baoxiang_chuxian",
                         "player: level 8 has no member of \"baoxiang_chuxian\"; the third fall "
                         "shows no chest and the puzzle stays open");
        cbt_zhuiya = 0;
        return false;
    }
    cbt_zhuiya = 0;
    entry[1] = 1;
    tasks.start(reveal_hidden_chest(chest), "Player.hidden_chest");
    return true;
}

engine::Task<void> Player::reveal_hidden_chest(engine::NodeRef<engine::Node2D> chest) {
    camera->set_global_position(chest->global_position());
    co_await engine::wait_seconds(0.5);
    if (engine::Node2D* c = chest.get()) {
        tree()->call_deferred(c, [chest] {
            engine::Node2D* at = chest.get();
            if (!at) return;
            for (Node* n : at->children())
                if (auto* s = dynamic_cast<engine::CollisionShape2D*>(n)) s->set_disabled(false);
            if (auto* area = dynamic_cast<engine::Area2D*>(at)) area->set_monitoring(true);
        });
        c->set_property("chushi", Value(1));
        if (auto* lv = level()) lv->baoxiang.set(lv->node_position_text(*c), 1);
    }
    co_await engine::wait_seconds(1.0);
    camera->position = {0, 0};
    state = DAIJI;
}

void Player::_on_anim_player_finished(const std::string& name) {
    if (name == "diaoluoxuanya") {
        reappear();
    } else if (name == "chuxian") {
        if (!count_fall_for_hidden_chest()) state = DAIJI;
    } else if (name == "shouji") {
        hurt_finished();
    } else if (name == "bq_weixian") {
        state = DAIJI;
    } else if (name == "bq_wenhao" || name == "bq_angry" || name == "xiaoshi") {
        if (Node* movie = tree() ? tree()->first_node_in_group("movie_story") : nullptr)
            movie->set_property("jindu", prop_int(*movie, "jindu") + 1);
    }
}

// ---- hit exchange (the player's side, as far as the step needs it) ----------

void Player::show_hurt(bool with_sound) {
    anim_player->stop();
    anim_player->play("shouji");
    if (with_sound) audio_shouji->play();
    anim_2->stop();
    anim_2->set_visible(false);
    anim_move->stop();
    anim_move->set_visible(false);
    bones_sprite->set_visible(true);
    bones_sprite->play("shougongji", false, 1.2);
}

void Player::hurt_finished() {
    PlayerShuju* ps = shuju();
    if (ps && ps->shouji_cishu() <= 0 && ps->shouji_normal() <= 0) {
        if (ps->mode_timehuisu_1() == 1) ps->set_step_value(ps->step_value() - 1);
        if (ps->step_value() <= 0) {
            state = MOVIE;
            open_dead_screen();
        } else if (boss_next_attack) {
            bool acted = false;
            tree()->call_group("boos_yezhu", [this, &acted](Node& boss) {
                if (!prop_bool(boss, "skill_cf_yujing") ||
                    prop_int(boss, "state") == yezhu_state::CHONGFENG)
                    return;
                // its wind-up then starts from the first pose
                if (auto* m = dynamic_cast<Monster*>(&boss)) m->sprite_bones->stop();
                boss.set_property("state", yezhu_state::CHONGFENG);
                call_on(&boss, "_shifa_chongfeng", {Value(prop_int(boss, "fangxiang"))});
                acted = true;
            });
            if (acted) {
                daiji_animation(fangxiang);
                state = MOVIE;
                anim_player->play("bq_weixian");
            } else {
                state = DAIJI;
            }
        } else {
            state = DAIJI;
        }
    }
    anim_2->set_visible(false);
    anim_move->set_visible(false);
    bones_sprite->set_visible(true);
    bones_sprite->play("daiji", true);
}

void Player::state_attack() {
    attack_pose(fangxiang);
    if (anim_2->frame() < 7) return;
    // the blow: the melee animation lays the damage area on the next cell
    static const char* const names[] = {"attack_left", "attack_right", "attack_up", "attack_down"};
    if (auto swing = instance_scene(*tree(), "scenes/animation/Anima_attack_normal")) {
        if (fangxiang >= LEFT && fangxiang <= DOWN)
            swing->set_property("animation", Value(names[fangxiang]));
        add_child(std::move(swing));
    }
    PlayerShuju* ps = shuju();
    if (ps) ps->set_step_onoff(true);
    tree()->call_group("FOE_move", [](Node& n) {
        if (prop_int(n, "chushi") == 1) n.set_property("step_from_attack", true);
    });
    tree()->call_group("FOE_body", [ps](Node& n) {
        if (prop_bool(n, "lianji")) {
            if (ps) ps->set_shouji_cishu(ps->shouji_cishu() + 1);
            n.set_property("shoot", true);
        }
        if (prop_int(n, "chushi") == 2) n.set_property("action", true);
    });
    if (ps) ps->set_shouji_normal(ps->shouji_normal() + 1);
    state = SHOUJI;
}

void Player::state_shouji() {
    PlayerShuju* ps = shuju();
    if (!ps || ps->shouji_normal() > 0 || ps->shouji_cishu() > 0) return;
    if (ps->mode_timehuisu_1() == 1) ps->set_step_value(ps->step_value() - 1);
    if (ps->step_value() <= 0) {
        state = MOVIE;
        open_dead_screen();
    } else {
        state = DAIJI;
    }
    anim_2->stop();
}

// ---- poses -------------------------------------------------------------------------

void Player::_choose_suit_sprite(int suit_id) {
    const auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    if (js && js->suit_data.has(suit_id)) {
        dragon_zheng = js->suit_data.get_text(suit_id, "dragon_zheng");
        dragon_bei = js->suit_data.get_text(suit_id, "dragon_bei");
        anim_2->resource = js->suit_data.get_text(suit_id, "attack_resource");
        anim_move->resource = js->suit_data.get_text(suit_id, "move_resource");
        bones_sprite->suit = anim_2->suit = anim_move->suit = suit_id;
    } else {
        engine::log_once(engine::LogLevel::Warning, "player:suit:" + std::to_string(suit_id),
                         "player: suit_data has no suit " + std::to_string(suit_id) +
                             "; the player keeps its animations");
    }
    // frame timings stand for the suit's pictures: the walk loops within one
    // step, the attack reaches its blow frame (7) a third of a second in
    auto frames = [](const std::string& res, const char* name, int count, double fps, bool loop,
                     engine::SpriteFrames& into) {
        auto& a = into.add_animation(name, fps, loop);
        for (int i = 0; i < count; ++i)
            a.add_frame(res + "/" + name + "_" + std::to_string(i) + ".png");
    };
    auto move = std::make_shared<engine::SpriteFrames>();
    frames(anim_move->resource, "move_down", 8, 20, true, *move);
    frames(anim_move->resource, "move_up", 8, 20, true, *move);
    anim_move->frames = move;
    auto attack = std::make_shared<engine::SpriteFrames>();
    frames(anim_2->resource, "attack_down", 12, 20, false, *attack);
    frames(anim_2->resource, "attack_up", 12, 20, false, *attack);
    anim_2->frames = attack;
}

void Player::daiji_animation(int d) {
    anim_2->stop();
    anim_2->set_visible(false);
    anim_move->stop();
    anim_move->set_visible(false);
    bones_sprite->set_visible(true);
    bool back = bones_sprite->back_view, mirror = bones_sprite->flip_h;
    switch (d) {
        case RIGHT:
            back = false, mirror = true;
            break;
        case LEFT:
            back = true, mirror = true;
            break;
        case UP:
            back = true, mirror = false;
            break;
        case DOWN:
            back = false, mirror = false;
            break;
        default:
            break;
    }
    bones_sprite->back_view = back;
    bones_sprite->flip_h = mirror;
    bones_sprite->skeleton = back ? dragon_bei : dragon_zheng;
    // called every frame while idle: never restart a running idle loop
    if (bones_sprite->current_animation() != "daiji" || !bones_sprite->is_playing())
        bones_sprite->play("daiji", true);
}

namespace {
// Where a frame-sprite pose stands for each facing: animation, mirror, offset
// from the player's centre. Facings without a row use the DOWN row.
struct FramePose {
    const char* name;
    bool mirror;
    Vec2 at;
};
struct FramePoses {
    FramePose down, right, up, left;
    const FramePose& of(int d) const {
        switch (d) {
            case Player::RIGHT:
                return right;
            case Player::UP:
                return up;
            case Player::LEFT:
                return left;
            default:
                return down;
        }
    }
};
constexpr FramePoses kWalk{{"move_down", false, {-8, -57}},
                           {"move_down", true, {5, -57}},
                           {"move_up", false, {12, -60}},
                           {"move_up", true, {-6.5, -60}}};
constexpr FramePoses kAttack{{"attack_down", false, {-35, -81.5}},
                             {"attack_down", true, {35, -81.5}},
                             {"attack_up", false, {11, -102}},
                             {"attack_up", true, {-12, -103}}};

void show_pose(engine::AnimatedSprite& sprite, const FramePose& pose) {
    sprite.flip_h = pose.mirror;
    sprite.position = pose.at;
    sprite.play(pose.name);
    sprite.set_visible(true);
}
}  // namespace

void Player::move_anim(int d) {
    bones_sprite->set_visible(false);
    anim_2->set_visible(false);
    show_pose(*anim_move, kWalk.of(d));
}

void Player::attack_pose(int d) {
    anim_move->set_visible(false);
    bones_sprite->set_visible(false);
    show_pose(*anim_2, kAttack.of(d));
}

void Player::attack_story(int d) {
    anim_2->set_frame(0);
    attack_pose(d);
}

void Player::_on_anim_2_finished(const std::string& /*name*/) {
    anim_2->set_frame(0);
    daiji_animation(fangxiang);
}

// ---- the use of bumped objects ------------------------------------------------

void Player::area_panduan(engine::RayCast2D& ray, int d) {
    Node* obj = typed_object(ray.get_collider());
    if (!obj) {
        state = DAIJI;  // something without a code blocks the way
        bump->refuse(*body, d, pixel_step(d));
        return;
    }
    area_panduan_object(*obj, ray.get_collider_shape(), d);
}

void Player::area_panduan_object(Node& obj, engine::CollisionShape2D* shape, int d) {
    PlayerShuju* ps = shuju();
    if (!ps) return;
    const int type = prop_int(obj, "type");
    auto lock = [this] { state = MOVIE; };
    auto face = [this, d] {
        fangxiang = d;
        daiji_animation(d);
    };
    auto need = [&obj](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (!has_prop(obj, n) && !obj.has_method(n)) {
                log_missing(obj, n);
                return false;
            }
        return true;
    };

    switch (type) {
        case kind_code::Door_white: {
            const std::string colour =
                value_key_text(obj.get_property("color_state").value_or(Value()));
            const auto& keys = *ps->save_item_dictionary;
            const bool has_key = !colour.empty() && keys.contains(colour) &&
                                 keys[colour].is_number() && keys[colour].get<double>() > 0;
            if (!has_key) {
                ui_tishi(0);
                state = DAIJI;
                return;
            }
            if (!need({"state"})) return;
            play_sound("audio/jiguan/magicdoor_open.mp3", 0);
            obj.set_property("state", 1);
            if (shape) shape->set_disabled(true);
            raycast_one->force_raycast_update();
            face();
            lock();
            return;
        }
        case kind_code::Monster: {  // and only a monster kind
            if (!is_monster(obj)) {
                state = DAIJI;
                return;
            }
            const int st = prop_int(obj, "state");
            if (st == Monster::DAIJI || st == Monster::XUANYUN || st == Monster::FANGYU ||
                st == yezhu_state::CHONGFENG || st == yezhu_state::YUN ||
                st == yezhu_state::SHIFA) {
                face();
                anim_2->set_frame(0);
                state = ATTACK;
            }
            return;
        }
        case kind_code::colour_switch: {  // the facing does not change
            if (!need({"red_blue", "choose_dikuai"})) return;
            lock();
            start_switch_timer();
            int rb = prop_int(obj, "red_blue");
            switch (rb) {
                case 0:
                    rb = 1;
                    break;
                case 1:
                    rb = 0;
                    break;
                case 10:
                    rb = 11;
                    break;
                case 11:
                    rb = 10;
                    break;
                default:
                    break;
            }
            obj.set_property("red_blue", rb);
            if (auto* lv = level()) lv->jiguan_redblue.set(id_text(prop_int(obj, "id")), rb);
            call_on(&obj, "choose_dikuai");
            call_on(&obj, "_choose_smap_ziyuan");
            play_sound("audio/jiguan/jiguan_tread.mp3", -5);
            return;
        }
        case kind_code::jiguan_doorkey:
            if (prop_bool(obj, "trun_off") || !need({"trun_off"})) return;
            obj.set_property("trun_off", true);
            lock();
            play_sound("audio/jiguan/jiguan_magic.mp3", 0);
            return;
        case kind_code::Ground_move:  // floating stone: board it
            move_to_fushi = true;
            move_also(d);
            return;
        case kind_code::jiguan_oneway:  // water-spirit orb
            if (!need({"trun_off"})) return;
            lock();
            play_sound("audio/jiguan/jiguan_shanbai.mp3", 0);
            obj.set_property("trun_off", !prop_bool(obj, "trun_off"));
            return;
        case kind_code::npc: {  // a plate shares the code but is never talked to
            if (is_plate(obj) || !is_quest_npc(obj)) {
                state = DAIJI;
                return;
            }
            face();
            if (prop_bool(obj, "youling") && prop_int(obj, "chushi") != 3) {
                auto* anim = dynamic_cast<engine::AnimationPlayer*>(obj.get_node("animation"));
                if (!anim) {
                    log_missing(obj, "animation");
                    return;
                }
                lock();
                anim->play("choose_ziyuan");
            } else {
                if (!need({"choose_dialog"})) return;
                lock();  // before the talk, which may give play back at once
                call_on(&obj, "choose_dialog");
            }
            return;
        }
        case kind_code::jiguan_ctlmonster:  // snake altar
            if (prop_bool(obj, "onoff") || !need({"onoff"})) return;
            lock();
            obj.set_property("onoff", true);
            play_sound("audio/jiguan/jiguan_tread.mp3", -5);
            return;
        case kind_code::chuansong_jitan:  // the facing does not change
            if (!need({"ui_chuxian"})) return;
            call_on(&obj, "ui_chuxian");
            ps->caozuo = false;
            lock();
            return;
        case kind_code::yindao_heitu:
            face();
            if (!need({"_ui_open"})) return;
            call_on(&obj, "_ui_open");
            ps->caozuo = false;
            lock();
            return;
        case kind_code::npc_smalllaoshu:  // the facing does not change
            if (!need({"duihua"})) return;
            lock();
            call_on(&obj, "duihua");
            return;
        case kind_code::jiguan_save:
            if (ps->mode_timehuisu_1() != 0) {
                ui_tishi(15);
                return;
            }
            if (!need({"_on_Timer_timeout"})) return;
            play_sound("audio/jiguan/jiguan_shanbai.mp3", 0);
            face();
            ps->caozuo = false;
            lock();
            call_on(&obj, "_on_Timer_timeout");
            return;
        case kind_code::jiguan_baoxiang:  // the facing does not change
            if (prop_int(obj, "chushi") == 2 || !need({"chushi", "give_item"})) return;
            ps->caozuo = false;
            lock();
            obj.set_property("chushi", 2);
            call_on(&obj, "give_item");
            play_sound("audio/jiguan/baoxiang.mp3", 0);
            return;
        case kind_code::npc_gongneng:  // always the turn
            face();
            if (prop_int(obj, "chushi") != 1 || !need({"begin_dialog"})) return;
            lock();  // before the talk, which may give play back at once
            ps->caozuo = false;
            call_on(&obj, "begin_dialog");
            return;
        case kind_code::skill_jitan:  // always the turn
            face();
            if (!ps->jiesuo_tree()) {
                ui_tishi(11);
                return;
            }
            if (!need({"_ui_open"})) return;
            call_on(&obj, "_ui_open");
            ps->caozuo = false;
            lock();
            return;
        default:
            state = DAIJI;  // the object blocks the way
            bump->refuse(*body, d, pixel_step(d));
            return;
    }
}

void Player::start_switch_timer() {
    switch_timer_.cancel();
    switch_timer_ = tasks.start(
        [](Player* self) -> engine::Task<void> {
            co_await engine::wait_seconds(self->switch_timer_s);
            self->state = DAIJI;
        }(this),
        "Player.switch_timer");
}

// ---- notices and sounds ---------------------------------------------------------

void Player::ui_tishi(int code) {
    auto* lv = level();
    if (!lv || lv->ui_tishi_on) return;  // one notice at a time; this one is dropped
    auto notice = instance_scene(*tree(), ui_tishi_scene);
    if (!notice) return;  // missing scene: logged by the registry, the flag stays clear
    lv->ui_tishi_on = true;
    notice->set_property("tishi_type", code);
    add_to_running_scene(*tree(), std::move(notice));
    _create_audio();  // a dropped notice stays silent too
}

void Player::play_sound(const std::string& stream, double volume_db) {
    if (!tree()) return;
    auto sound = instance_scene(*tree(), sound_scene);
    if (!sound) return;
    sound->set_property("stream", stream);
    sound->set_property("volume_db", volume_db);
    add_to_running_scene(*tree(), std::move(sound));
}

void Player::_create_audio() {
    play_sound("audio/UI/tishi_anxia.mp3", -15);
}

// ---- feedback on the body ---------------------------------------------------------

void Player::skill_anima_gongjian(int d) {
    engine::SceneTree* t = tree();
    if (!t) return;
    // a new shot starts unresolved: a flag left by an earlier shot's reflected
    // arrow would end this one before its own arrow lands
    skill1_panduan = false;
    GridObject::play_sound(*t, skill1_start_sound, -10);
    struct CastPose {
        const char* name;
        bool mirror;
        Vec2 at;
    };
    // by facing: LEFT, RIGHT, UP, DOWN
    static constexpr CastPose poses[] = {{"attack_up", true, {-12, 32.5}},
                                         {"attack_down", true, {35, 53.5}},
                                         {"attack_up", false, {11.5, 32.5}},
                                         {"attack_down", false, {-35.5, 53.5}}};
    const CastPose& pose = poses[d >= LEFT && d <= DOWN ? d : UP];
    auto made = instance_scene(*t, Anim_suit1_skill1::scene_path);
    if (auto* cast = dynamic_cast<Anim_suit1_skill1*>(made.get())) {
        cast->set_animation(pose.name);
        cast->flip_h = pose.mirror;
        cast->position = pose.at;
        add_child(std::move(made));
    } else {
        // nothing casts: the shot ends at once so the player is never stuck in 7
        skill1_anim_end = false;
        skill1_panduan = true;
    }
    bones_sprite->set_visible(false);
    anim_2->stop();
    anim_2->set_visible(false);
    anim_move->stop();
    anim_move->set_visible(false);
}

void Player::state_skill_gongjian() {
    if (!skill1_panduan || skill1_anim_end) return;  // the arrow and the cast, in either order
    skill1_panduan = false;
    PlayerShuju* ps = shuju();
    engine::SceneTree* t = tree();
    if (!ps || !t) {
        state = DAIJI;
        return;
    }
    ps->set_step_onoff(true);  // the shot's world tick
    if (ps->mode_timehuisu_1() == 1) ps->set_step_value(ps->step_value() - 1);
    if (ps->step_value() <= 0) {
        state = MOVIE;
        open_dead_screen();
        return;
    }
    const Cell here = cell();
    engine::TileMap* main_layer = layer("tilemap");
    engine::TileMap* teshu = layer("tilemap_teshu");
    if (main_layer && main_layer->get_cell(here) == -1 &&
        !(teshu && teshu_id_raised(teshu->get_cell(here))) && !move_to_fushi) {
        fall();  // the floor went on this tick
        return;
    }
    _skill_gongjian_panduan();
}

void Player::_skill_gongjian_panduan() {
    PlayerShuju* ps = shuju();
    engine::SceneTree* t = tree();
    t->call_group("FOE_body", [ps](Node& n) {
        if (prop_bool(n, "lianji")) {
            ps->set_shouji_cishu(ps->shouji_cishu() + 1);
            n.set_property("shoot", true);
        }
        if (prop_int(n, "chushi") == 2) n.set_property("action", true);
    });
    t->call_group("monster", [ps](Node& n) {
        auto* m = as_monster(&n);
        if (!m || !m->lianji || m->state == Monster::SHOUJI || m->state == Monster::ATTACK ||
            m->hp() <= 0)
            return;
        ps->set_shouji_normal(ps->shouji_normal() + 1);
        m->start_atack = true;
        m->state = Monster::ATTACK;  // a follow-up strike
    });
    regenerate_monsters(*t);
    if (ps->shouji_cishu() > 0 || skill1_shouji || ps->shouji_normal() > 0) {
        daiji_animation(fangxiang);
        state = SHOUJI;
    } else if (ps->waring() > 0) {
        daiji_animation(fangxiang);
        state = WAITING;
    } else if (t->first_node_in_group("FOE_limao")) {
        // wildcats move on the tick: the player waits for them
        delay_timer_.cancel();
        delay_timer_ = tasks.start(
            [](Player* self) -> engine::Task<void> {
                co_await engine::wait_seconds(self->delay_timer_s);
                if (self->state == SKILL_GONGJIAN) self->state = DAIJI;
            }(this),
            "Player.delay_timer");
    } else {
        state = DAIJI;
    }
}

void Player::_shouji() {
    show_hurt(true);
}

void Player::slide_bar(const char* what, const char* number_anim, engine::ProgressBar& bar,
                       engine::Label& text, std::shared_ptr<engine::Tween>& tween, int from, int to,
                       int max, double duration_s) {
    // a verbose run follows the displays, as it does the exchange counters
    engine::log_info(std::string("player: ") + what + ": " + std::to_string(to));
    obj_number_anim->stop();
    obj_number_anim->play(number_anim);
    // a blow past 0 or a heal past the maximum shows the edge, not the overshoot
    const int top = std::max(max, 0);
    from = std::clamp(from, 0, top);
    to = std::clamp(to, 0, top);
    bar.set_visible(true);
    bar.max_value = top;
    text.text = std::to_string(to) + "/" + std::to_string(top);
    if (tween) tween->kill();
    tween = engine::create_tween(this);
    tween->tween_property(&bar, "value", Value(static_cast<double>(to)), duration_s)
        .from(Value(static_cast<double>(from)))
        .set_trans(engine::Trans::Linear);
    std::shared_ptr<engine::Tween>* slot = &tween;
    tween->finished.connect(life(), [slot] { slot->reset(); });
}

void Player::shouji_anima() {
    if (PlayerShuju* ps = shuju()) {
        obj_number->text = "-" + std::to_string(lose_hp);
        slide_bar("shouji_anima", "diaoxue", *hp_bar, *hp_bar_text, hp_bar_tween_, ps->hp_bijiao,
                  ps->hp(), ps->max_hp(), 0.3);
    }
}

void Player::huifu_hpbar() {
    if (PlayerShuju* ps = shuju())
        slide_bar("huifu_hpbar", "huifu", *hp_bar, *hp_bar_text, hp_bar_tween_, ps->hp_bijiao,
                  ps->hp(), ps->max_hp(), 0.2);
}

void Player::huifu_mpbar() {
    if (PlayerShuju* ps = shuju())
        slide_bar("huifu_mpbar", "huifu", *mp_bar, *mp_bar_text, mp_bar_tween_, ps->mp_bijiao,
                  ps->mp(), ps->max_mp(), 0.2);
}

void Player::_ui_nuqi_progress(int value) {
    if (value < 1 || value > 3) return;
    for (int i = 0; i < 3; ++i) nuqi_pips[static_cast<std::size_t>(i)]->set_visible(i < value);
}

void Player::ui_item_tishi(int item_id, int count) {
    if (!tree()) return;
    const auto* js = tree()->singleton_as<JsonShuju>("JsonShuju");
    if (!js || !js->item_data.has(item_id))
        engine::log_once(engine::LogLevel::Warning, "player:toast:" + std::to_string(item_id),
                         "player: item_data has no item " + std::to_string(item_id) +
                             "; its toast shows no picture");
    add_item_toast(*ctl_item_tishi, js ? js->item_data.get_text(item_id, "icon") : "", count);
}

void Player::_level_up() {
    play_sound("audio/UI/level_book.mp3", 0);
    anim_level_up->set_visible(true);
    anim_level_up->set_frame(0);
    anim_level_up->play("default");
    ui_tishi(6);
}

void Player::_choose_shuling_shuju(int spirit_id) {
    PlayerShuju* ps = shuju();
    const auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    if (!ps || !js) return;
    if (!js->shuling_data.has(spirit_id)) {
        engine::log_once(engine::LogLevel::Warning, "player:shuling:" + std::to_string(spirit_id),
                         "player: shuling_data has no tree spirit " + std::to_string(spirit_id) +
                             "; its power does nothing");
        return;
    }
    if (js->shuling_data.get_int(spirit_id, "skill_type") != 1) return;
    const double share = js->shuling_data.get_real(spirit_id, "value_1");
    switch (js->shuling_data.get_int(spirit_id, "value_type")) {
        case 1:
            ps->set_mp(ps->mp() + static_cast<int>(std::floor(share * ps->max_mp())));
            break;
        case 2:
            ps->set_hp(ps->hp() + static_cast<int>(std::floor(share * ps->max_hp())));
            break;
        default:
            break;
    }
    if (auto fx = instance_scene(*tree(), heal_scene)) add_child(std::move(fx));
    play_sound("audio/buff/huifu.mp3", 0);
}

void Player::ui_tishi_chuxian(const std::string& texture_path, const std::string& text) {
    if (!tree()) return;
    auto popup = instance_scene(*tree(), popup_scene);
    if (!popup) return;
    popup->set_property("texturepath", Value(texture_path));
    popup->set_property("text", Value(text));
    if (auto* n2 = dynamic_cast<engine::Node2D*>(popup.get())) n2->position = {0, -160};
    add_child(std::move(popup));
}

// ---- queries ------------------------------------------------------------------------

Cell Player::cell() const {
    auto* lv = level();
    if (!lv || !lv->tilemap) {
        // no level: the same grid, from the player's own parent space
        engine::TileMap grid;
        return grid.world_to_map(position);
    }
    return lv->tilemap->world_to_map(lv->tilemap->to_local(global_position()));
}

Vec2 Player::cell_centre(Cell c) const {
    auto* lv = level();
    if (!lv || !lv->tilemap) {
        engine::TileMap grid;
        return grid.cell_centre(c);
    }
    Vec2 global = lv->tilemap->to_global(lv->tilemap->cell_centre(c));
    auto* parent = engine::parent_2d(this);
    return parent ? parent->to_local(global) : global;
}

bool Player::is_walkable(Cell c) const {
    engine::TileMap* main_layer = layer("tilemap");
    if (!main_layer) return false;
    if (!main_id_blocks(main_layer->get_cell(c))) return true;
    engine::TileMap* teshu = layer("tilemap_teshu");
    return teshu && teshu_id_raised(teshu->get_cell(c));
}

nlohmann::ordered_json Player::dump_state() const {
    nlohmann::ordered_json j;
    const Cell c = cell();
    j["cell"] = {c.x, c.y};
    j["position"] = {position.x, position.y};
    j["fangxiang"] = fangxiang;
    j["state"] = state;
    j["ismoving"] = ismoving;
    j["isdaiji"] = isdaiji;
    j["move_to_fushi"] = move_to_fushi;
    j["shiye_id"] = shiye_id;
    return j;
}

// ---- registration ----------------------------------------------------------------

void register_player_kinds(engine::SceneTree& tree) {
    tree.registry().register_kind(Player::kind_name, [] { return std::make_unique<Player>(); });
    register_player_pose_kinds(tree.registry());
    register_bow(tree.registry());  // the bow's cast and arrow come with the player
}

nlohmann::ordered_json dump_player(engine::SceneTree& tree) {
    for (Node* n : tree.get_nodes_in_group("player"))
        if (auto* p = dynamic_cast<Player*>(n)) return p->dump_state();
    return nullptr;
}

void register_player(App& app) {
    register_player_kinds(app.tree());
    app.tiled().add_grid_kind(Player::kind_name);  // stands on the centre of its cell
    app.add_dump_section("player", [&app] { return dump_player(app.tree()); });
}

}  // namespace game

// Player: the character itself: its nodes, its links to the level and the
// singletons, and the state handler that runs at the fixed rate. The rest of
// the class is split by seam: the step and falls (player_step.cpp), the bump
// dispatch (player_dispatch.cpp), poses, bars, toasts and notices
// (player_poses.cpp), the player's side of a hit exchange and the bow shot
// (game/combat/hit_exchange.cpp), registration (register_player.cpp).
// Started by: the level map (kind "Player"). Writes: its own state and nodes.
#include "game/level/Player.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/sprite.h"
#include "engine/tilemap/tile_map.h"
#include "game/level/Guanqia_1.h"
#include "game/level/UI_touch/ctl_move_anjian.h"
#include "game/level/player_parts.h"
#include "game/level/player_state_link.h"
#include "game/level/shaker.h"
#include "game/state/PlayerShuju.h"
#include "game/state/scene_links.h"

namespace game {

using engine::Array;
using engine::Cell;
using engine::Node;
using engine::Vec2;
using namespace player_parts;

// ---- construction --------------------------------------------------------------

Player::Player() : KinematicBody2D("player") {
    // The player sits on the body layer and, with a mask of 0, looks for nothing itself. What
    // blocks it is found by raycast_one and by the walkability test of a step, not by collisions
    // of this body.
    collision_layer = player_layers::body;
    collision_mask = 0;
    add_to_group("player");
    // The nodes must come first: build_animations() goes straight through anim_player and
    // obj_number_anim, which are null until build_nodes() has made them.
    build_nodes();
    build_animations();
    // by name for the state singletons, which know no level headers
    add_method("ui_tishi", [this](const engine::Array& a) {
        // A call by name without arguments is ignored; reading a[0] of an empty array would be out
        // of range.
        if (!a.empty()) ui_tishi(static_cast<int>(a[0].as_int()));
    });
}

Player::~Player() = default;

// Node names matter here as much as the fields. The tracks in build_animations() find their
// targets by path, such as "body", "obj_number" or "hp_bar", so renaming a node means changing its
// tracks too.
void Player::build_nodes() {
    body_shape = add_new_child<engine::CollisionShape2D>("body_shape", engine::CircleShape{10});

    body = add_new_child<engine::Node2D>("body");
    jiaodi_sprite = body->add_new_child<engine::Polygon2D>("jiaodi_sprite");
    {
        auto* ring = static_cast<engine::Polygon2D*>(jiaodi_sprite);
        for (int i = 0; i < 24; ++i) {
            // Angles go round in 24 equal parts, stretched to a flat ellipse 60 wide and 24 high.
            // For i = 6 the angle is a quarter turn and the point is about (0, 12). The first
            // point is not added again at the end.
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
    // The directions run 0 to 3 and double as indices into the four-element xiushiwu_shapes. NONE
    // is -1 and must never be used as an index here: the cast to size_t would turn it into a huge
    // number.
    for (int d = LEFT; d <= DOWN; ++d) {
        auto* s = area_xiushiwu->add_new_child<engine::CollisionShape2D>(
            "shape_" + std::to_string(d), engine::ConvexPolygonShape{jiance_xiushiwu_polygon(d)});
        s->set_disabled(true);
        xiushiwu_shapes[static_cast<std::size_t>(d)] = s;
    }

    area_jiguan = add_new_child<engine::Area2D>("area_jiguan");
    area_jiguan->collision_layer = player_layers::jiance_jiguan;
    area_jiguan->collision_mask = 0;
    area_jiguan->set_monitoring(false);
    // Unlike the decoration detector, which gets one ready polygon per facing, this one has a
    // single shape and no polygon yet. It stays disabled until it is set up for a facing.
    jiguan_shape = area_jiguan->add_new_child<engine::CollisionShape2D>("shape");
    jiguan_shape->set_disabled(true);

    ctl_item_tishi = add_new_child<engine::Node2D>("ctl_item_tishi");
    ctl_item_tishi->position = {0, -150};
    nuqi_progress = add_new_child<engine::Node2D>("nuqi_progress");
    nuqi_progress->position = {0, -135};
    nuqi_progress->set_visible(false);
    for (std::size_t i = 0; i < nuqi_pips.size(); ++i) {
        auto* pip = nuqi_progress->add_new_child<engine::Polygon2D>("pip_" + std::to_string(i));
        // Spreads the three pips evenly about the centre: i = 0, 1, 2 gives x = -16, 0, 16.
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
    // Builds one bar over the head and hands back its label through `text`, a reference to the
    // pointer field, so the caller's hp_bar_text or mp_bar_text is filled in. The label is a child
    // of the bar and is hidden along with it. Starting at x -40 with a width of 80 centres the bar
    // on the player.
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
    // The health bar covers y -150 to -143, so the mana bar at -141 leaves a gap of 2 below it.
    hp_bar = bar("hp_bar", -150, engine::Color{0.9f, 0.3f, 0.3f, 1}, hp_bar_text);
    mp_bar = bar("mp_bar", -141, engine::Color{0.3f, 0.55f, 0.95f, 1}, mp_bar_text);
    obj_number_anim = add_new_child<engine::AnimationPlayer>("obj_number_anim");
    // The parent, that is the player, is the root of the track paths, which is why they start at
    // the player's own children.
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
    // Once played through, the effect is hidden and wound back to frame 0, so the last frame does
    // not stay on the body and the next play does not begin there.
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
    // Keys at 0, 0.1, 0.2, 0.3 and 0.4 s give white, red, white, red, white. The even last index
    // matters: ending on an odd one would leave the body tinted red.
    for (int i = 0; i <= 4; ++i) flash.add_key(i * 0.1, i % 2 ? red : white);

    // the body sinks and shrinks into the hole
    auto& fall = anim_player->add_animation("diaoluoxuanya", 0.6);
    // The fall ends with the body 46 lower, at 0.35 of its size and fully transparent. Nothing in
    // this animation undoes that; "chuxian" has to bring back all three.
    fall.add_value_track("body:position").add_key(0.0, Vec2{0, 0}).add_key(0.6, Vec2{0, 46});
    fall.add_value_track("body:scale").add_key(0.0, Vec2{1, 1}).add_key(0.6, Vec2{0.35, 0.35});
    fall.add_value_track("body:modulate:a").add_key(0.0, 1.0).add_key(0.6, 0.0);

    auto& chuxian = anim_player->add_animation("chuxian", 0.4);
    chuxian.add_value_track("body:position").add_key(0.0, Vec2{0, -24}).add_key(0.4, Vec2{0, 0});
    // Both keys are 1 on purpose: the track does not animate anything visible but resets the 0.35
    // scale left by "diaoluoxuanya". Without it the player would reappear shrunken.
    chuxian.add_value_track("body:scale").add_key(0.0, Vec2{1, 1}).add_key(0.4, Vec2{1, 1});
    chuxian.add_value_track("body:modulate:a").add_key(0.0, 0.0).add_key(0.4, 1.0);

    // the number rises and goes; the bars stay a moment longer
    for (const char* name : {"diaoxue", "huifu"}) {
        auto& a = obj_number_anim->add_animation(name, 0.8);
        a.add_value_track("obj_number:position")
            .add_key(0.0, Vec2{-60, -190})
            .add_key(0.6, Vec2{-60, -225});
        // The comparison is true only for "diaoxue", so the number is shown for a loss and kept
        // hidden for "huifu". Either way it is off from 0.6 s.
        a.add_value_track("obj_number:visible", Animation::Interpolation::Discrete)
            .add_key(0.0, std::string(name) == "diaoxue")
            .add_key(0.6, false);
        // Both animations hide both bars, whichever one was in use. The single key is false, so
        // these tracks never show a bar; that has to be done by whoever plays the animation.
        for (const char* b : {"hp_bar:visible", "mp_bar:visible"})
            a.add_value_track(b, Animation::Interpolation::Discrete).add_key(0.8, false);
    }

    auto& xiaoshi = anim_player->add_animation("xiaoshi", 0.5);
    // Leaves the body at alpha 0 when it ends. Among the animations built here only "chuxian"
    // raises the alpha to 1 again.
    xiaoshi.add_value_track("body:modulate:a").add_key(0.0, 1.0).add_key(0.5, 0.0);

    const std::pair<const char*, const char*> emotes[] = {
        {"bq_wenhao", "?"}, {"bq_angry", "#"}, {"bq_weixian", "!"}};
    for (const auto& [name, mark] : emotes) {
        auto& a = anim_player->add_animation(name, 1.0);
        a.add_value_track("body/bq:text", Animation::Interpolation::Discrete).add_key(0.0, mark);
        // The key at 1.0 s falls exactly on the animation's length and hides the bubble;
        // shortening the animation without moving this key would cut it off.
        a.add_value_track("body/bq:visible", Animation::Interpolation::Discrete)
            .add_key(0.0, true)
            .add_key(1.0, false);
        a.add_value_track("body/bq:position")
            .add_key(0.0, Vec2{0, -110})
            .add_key(0.2, Vec2{0, -122});
    }
}

void Player::bind_properties(engine::PropertyList& list) {
    // The base class adds its own properties first; leaving this call out would drop them from the
    // list. The entries below hold addresses of fields, so access by name reads and writes the
    // live values.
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
    // Null outside a tree, and also when no level is running, so callers test the result before
    // use.
    return tree() ? Guanqia_1::running(*tree()) : nullptr;
}

// Looks the layer up again on each call and keeps no pointer, so a change of level cannot leave a
// stale one behind. No level and an unknown name both give null.
engine::TileMap* Player::layer(const char* name) const {
    auto* lv = level();
    if (!lv) return nullptr;
    // Copied to a string so that == compares the text; on the bare const char* it would compare
    // addresses.
    const std::string n = name;
    if (n == "tilemap") return lv->tilemap;
    if (n == "tilemap_teshu") return lv->tilemap_teshu;
    if (n == "tile_jiguan") return lv->tile_jiguan;
    return nullptr;
}

PlayerShuju* Player::shuju() const {
    return tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
}

// A null target is skipped silently, while a target that does not know the method is reported
// through log_missing(). Neither stops the caller.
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
    // Without a PlayerShuju singleton, suit 1 is used, so the player still gets a suit.
    _choose_suit_sprite(ps ? ps->now_suit() : 1);
    daiji_animation(fangxiang);
    jiance_xiushiwu(fangxiang);
    set_physics_process(true);
}

// Runs the current state once per fixed tick and ignores the elapsed time. The pose calls are
// repeated every tick while a state lasts, so they must tolerate being asked for the pose already
// shown.
void Player::physics_process(double /*delta_s*/) {
    switch (state) {
        case DAIJI:
            state_daiji();
            break;
        case MOVIE:
            // Read afresh each tick, so a cutscene switches between walking and standing by
            // changing story_move alone, without leaving MOVIE.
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
    // With control switched off the player only stands idle. This path returns before the input is
    // read and also before bump->release().
    if (!ps || !ps->caozuo || !tree()) {
        daiji_animation(fangxiang);
        return;
    }
    // one direction a frame, always in this order
    static const std::pair<const char*, int> actions[] = {
        {"ui_right", RIGHT}, {"ui_left", LEFT}, {"ui_up", UP}, {"ui_down", DOWN}};
    auto& input = tree()->input();
    for (const auto& [action, d] : actions) {
        // Tests whether the action is held, not newly pressed, so a held direction is tried again
        // on every tick spent in DAIJI, which chains the steps. With right and up held together,
        // RIGHT is tried and up is not looked at.
        if (input.is_action_pressed(action)) {
            _teshu_before_move(d);
            return;
        }
    }
    // Reached only when none of the four directions is held, and then on every idle tick, so
    // release() has to accept repeated calls.
    bump->release();
    daiji_animation(fangxiang);
}

// Several sequences continue from here, keyed by animation name: a fall goes on to reappear(), a
// hit to hurt_finished(). A renamed animation would end without its follow-up and could leave the
// player locked in its state.
void Player::_on_anim_player_finished(const std::string& name) {
    if (name == "diaoluoxuanya") {
        reappear();
    } else if (name == "chuxian") {
        // True means the hidden chest scene has started and will return control itself. Setting
        // DAIJI regardless would let the player walk during that scene.
        if (!count_fall_for_hidden_chest()) state = DAIJI;
    } else if (name == "shouji") {
        hurt_finished();
    } else if (name == "bq_weixian") {
        state = DAIJI;
    } else if (name == "bq_wenhao" || name == "bq_angry" || name == "xiaoshi") {
        // A finished emote or fade moves the cutscene on by one, for example jindu from 3 to 4.
        // The node is found by group and the value set by name; with no cutscene in the tree
        // nothing happens.
        if (Node* movie = tree() ? tree()->first_node_in_group("movie_story") : nullptr)
            movie->set_property("jindu", prop_int(*movie, "jindu") + 1);
    }
}

// ---- queries ------------------------------------------------------------------------

Cell Player::cell() const {
    auto* lv = level();
    if (!lv || !lv->tilemap) {
        // no level: the same grid, from the player's own parent space
        engine::TileMap grid;
        return grid.world_to_map(position);
    }
    // The global position is turned into the tile map's own space first, so the result holds even
    // if the map and the player have different parents.
    return lv->tilemap->world_to_map(lv->tilemap->to_local(global_position()));
}

// The reverse of cell(): the centre goes from map space to global and then into the parent's
// space, so it can be assigned to `position` directly. If there is no 2D parent, the global point
// already serves.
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

// A main-layer id that does not block is enough. A blocking one can still be walked on when the
// special layer has a raised colour floor there. Without a main layer every cell is refused;
// without a special layer the main one decides alone.
bool Player::is_walkable(Cell c) const {
    engine::TileMap* main_layer = layer("tilemap");
    if (!main_layer) return false;
    if (!main_id_blocks(main_layer->get_cell(c))) return true;
    engine::TileMap* teshu = layer("tilemap_teshu");
    return teshu && teshu_id_raised(teshu->get_cell(c));
}

// The ordered JSON type keeps the keys in the order they are assigned, so moving these lines
// changes the dump. The cell is worked out from the current position, not stored, and during a
// step it follows the moving body.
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

}  // namespace game

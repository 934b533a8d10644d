/*
 * Runs a fixed shooter whose behaviour hangs on chushi_: 0 hidden, 1 fading in, 2 armed, 3 out of
 * action. Arming creates the warning tiles and switches on the next-lane zone, and layout lines
 * both up with fangxiang. A shot is a chain: set_shoot starts physics_process, which waits for the
 * player, then the charge effect plays and its end calls attack. Breaking is a second chain, from
 * the end of cuihui through the gem's animation to disable. Both are linked by animation
 * callbacks, so an animation that does not end stops its chain.
 */
#include "game/monsters/kinds/FOE_gongjian.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/scene/camera.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/play_hold.h"
#include "game/monsters/kinds/beasts_common.h"
#include "game/state/PlayerShuju.h"
#include "game/state/kind_codes.h"
#include "game/state/scene_links.h"

namespace game {

using engine::Value;
using engine::Vec2;

namespace {

constexpr double w = 85.0, h = 42.5;  // tile_width, tile_high
const Vec2 cell_middle{0, h};         // the statue stands on its cell's top corner

// Indexed by facing, so the order must stay LEFT, RIGHT, UP, DOWN (0 to 3). The effect names also
// serve as node names and as part of the picture paths.
const char* const attack_names[] = {"attack_left", "attack_right", "attack_up", "attack_down"};
const char* const effect_names[] = {"effect_left", "effect_right", "effect_up", "effect_down"};

bool back_view(int d) {
    return d == Player::LEFT || d == Player::UP;
}

// The strip over the lane the statue faces after its next turn, from the edge
// of its own cell to 0.4 of a cell short of the far end.
std::vector<Vec2> next_lane_corners(int d, double f) {
    // Points are measured from the cell's top corner; the diamond's other corners are (85, 42.5),
    // (0, 85) and (-85, 42.5). Each case takes the cell edge towards the next lane, pulls in its
    // ends and shifts it by f - 0.4 cells. Facing LEFT with f = 3 gives (10, 5), (65, 32.5), (286,
    // -78) and (231, -105.5).
    switch (d) {
        case Player::LEFT:
            return {{10, 5},
                    {w - 20, h - 10},
                    {w * (f + 0.6) - 20, h * (1.4 - f) - 10},
                    {w * (f - 0.4) + 10, -h * (f - 0.4) + 5}};
        case Player::RIGHT:
            return {{-w + 10, h + 5},
                    {-20, 2 * h - 10},
                    {-w * (f - 0.4) - 20, h * (f + 1.6) - 10},
                    {-w * (f + 0.6) + 10, h * (f + 0.6) + 5}};
        case Player::UP:
            return {{w - 10, h + 5},
                    {20, 2 * h - 10},
                    {w * (f - 0.4) + 20, h * (f + 1.6) - 10},
                    {w * (f + 0.6) - 10, h * (f + 0.6) + 5}};
        case Player::DOWN:
            return {{-10, 5},
                    {-w + 20, h - 10},
                    {-w * (f + 0.6) + 20, h * (1.4 - f) - 10},
                    {-w * (f - 0.4) - 10, -h * (f - 0.4) + 5}};
        default:
            return {};
    }
}

std::shared_ptr<const engine::SpriteFrames> shot_frames() {
    // Built on the first call and then shared, so further statues add no second set of frames.
    static const std::shared_ptr<const engine::SpriteFrames> frames = [] {
        auto f = std::make_shared<engine::SpriteFrames>();
        for (const char* name : effect_names) {
            auto& a = f->add_animation(name, 15, false);
            for (int i = 0; i < 6; ++i)
                a.add_frame(std::string("sprite/effect/gongjian/") + name + "_" +
                            std::to_string(i) + ".png");
        }
        return f;
    }();
    return frames;
}

}  // namespace

FOE_gongjian::FOE_gongjian() : GridObject("FOE_gongjian") {
    type = kind_code::FOE_gongjian;
    add_to_group(group);
    shape->position = cell_middle;

    back_picture = add_new_child<engine::Node2D>("sprite_back");
    back_picture->position = cell_middle;
    bones = add_new_child<engine::SkeletonPlayer>("sprite_bones");
    bones->position = cell_middle;
    bones->figure = "archer_statue";
    bones->add_animation("daiji", 1.2);
    bones->add_animation("gongji", 0.5);
    bones->add_animation("huangongjian", 0.4);
    bones->animation_completed.connect(
        life(), [this](const std::string& name) { _on_bones_completed(name); });
    drogon_baoshi = add_new_child<engine::SkeletonPlayer>("drogon_baoshi");
    drogon_baoshi->position = cell_middle;
    drogon_baoshi->add_animation("newAnimation", 1.0);
    drogon_baoshi->animation_completed.connect(
        life(), [this](const std::string& name) { _on_gem_completed(name); });

    // named as the skill targets and the light ball look it up
    animation = add_new_child<engine::AnimationPlayer>("anim_player");
    anim_player = animation;
    animation->add_animation("chuxian", 0.5)
        .add_value_track("sprite_bones:modulate:a")
        .add_key(0.0, 0.0)
        .add_key(0.5, 1.0);
    animation->add_animation("normal", 0.1)
        .add_value_track("sprite_bones:modulate:a")
        .add_key(0.0, 1.0);
    for (int d = Player::LEFT; d <= Player::DOWN; ++d) {
        // A tenth of a step against the facing, reached at 0.15 s. The last key returns to
        // cell_middle, or the bones would stay displaced after the shot.
        const Vec2 recoil = cell_middle - pixel_step(d) * 0.1;
        animation->add_animation(attack_names[d], 0.5)
            .add_value_track("sprite_bones:position")
            .add_key(0.0, cell_middle)
            .add_key(0.15, recoil)
            .add_key(0.5, cell_middle);
    }
    animation->add_animation("huangongjian", 0.4)
        .add_value_track("sprite_back:modulate:a")
        .add_key(0.0, 0.0)
        .add_key(0.4, 1.0);
    animation->add_animation("cuihui", 0.6)
        .add_value_track("sprite_bones:modulate")
        .add_key(0.0, engine::Color{1, 1, 1, 1})
        .add_key(0.6, engine::Color{0.55f, 0.55f, 0.6f, 1});
    animation->animation_finished.connect(
        life(), [this](const std::string& name) { _on_animation_finished(name); });

    for (int d = Player::LEFT; d <= Player::DOWN; ++d) {
        auto* fx = add_new_child<engine::AnimatedSprite>(effect_names[d]);
        fx->frames = shot_frames();
        fx->position = cell_middle + Vec2{0, -60};
        fx->set_visible(false);
        // all four report to one handler
        fx->animation_finished.connect(life(),
                                       [this](const std::string&) { _on_effect_finished(); });
        effects[static_cast<std::size_t>(d)] = fx;
    }

    fanwei_node = add_new_child<engine::Node2D>("fanwei");
    fanwei_node->position = cell_middle;

    next_lane = add_new_child<engine::Area2D>("next_lane");
    next_lane->collision_layer = 0;
    next_lane->collision_mask = player_layers::body;  // the player's body only
    // layout finds this shape by its name and gives it the strip for the facing.
    next_lane->add_new_child<engine::CollisionShape2D>("shape",
                                                       engine::ConvexPolygonShape{{{0, 0}}});
    next_lane->set_monitoring(false);
    next_lane->body_entered.connect(life(), [this](engine::Node2D* body) {
        PlayerShuju* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
        // player_in_lane_ pairs the changes to waring: a repeated entry adds nothing, and an exit
        // without a counted entry takes nothing away.
        if (!dynamic_cast<Player*>(body) || !ps || player_in_lane_) return;
        player_in_lane_ = true;
        ps->set_waring(ps->waring() + 1);
    });
    next_lane->body_exited.connect(life(), [this](engine::Node2D* body) {
        PlayerShuju* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
        if (!dynamic_cast<Player*>(body) || !ps || !player_in_lane_) return;
        player_in_lane_ = false;
        ps->set_waring(ps->waring() - 1);
    });

    add_method("attack", [this](const engine::Array&) { attack(); });
    add_method("_effect_chongzhi", [this](const engine::Array&) { _effect_chongzhi(); });
}

void FOE_gongjian::bind_properties(engine::PropertyList& list) {
    GridObject::bind_properties(list);
    list.add("fangxiang", &fangxiang);
    list.add("fanwei", &fanwei);
    list.add("lianji", &lianji);
    list.add("juqing_FOE_shixiao", &juqing_FOE_shixiao);
    auto flag = [](const Value& v) { return v.is_bool() || v.is_number(); };
    // Works as a trigger: writing true asks for a turn, while reading gives false.
    list.add(
        "action", [] { return Value(false); },
        [this, flag](const Value& v) {
            if (!flag(v)) return false;
            set_action(v.as_bool());
            return true;
        });
    list.add(
        "shoot", [this] { return Value(shoot_); },
        [this, flag](const Value& v) {
            if (!flag(v)) return false;
            set_shoot(v.as_bool());
            return true;
        });
}

int FOE_gongjian::warning_tiles() const {
    return static_cast<int>(fanwei_node->children().size());
}

// ---- reveal, arming and restore -------------------------------------------------------

void FOE_gongjian::show_chushi() {
    set_visible(chushi_ != 0);
    switch (chushi_) {
        case 0:
            _effect_chongzhi();
            set_physics_process(false);
            layout();
            break;
        case 2:
            arm(true);
            break;
        case 3: {
            const PlayerShuju* ps =
                tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
            // before the story breaks them, a rewind finds the statues armed
            if (ps && ps->mode_timehuisu_1() == 1 && ps->main_jindu < story_progress_disable) {
                // Progress 13 arms the statue again, 14 leaves it disabled. chushi_ must be 2
                // before arm runs, since layout reads it to show the gem.
                chushi_ = 2;
                arm(true);
            } else {
                animation->play("normal");
                free_lane_parts();
                layout();
            }
            break;
        }
        default:
            // State 1 lands here: the statue is laid out, and arming waits for the end of
            // "chuxian".
            layout();
            break;
    }
}

void FOE_gongjian::reveal() {
    GridObject::reveal();  // chushi 1 and "chuxian"
    record(2);             // armed in the record before "chuxian" ends
}

void FOE_gongjian::arm(bool play_normal) {
    // A restored statue skips "chuxian", so "normal" makes the bones opaque; after "chuxian" they
    // already are.
    if (play_normal) animation->play("normal");
    set_monitoring(true);
    if (next_lane) next_lane->set_monitoring(true);
    // Tiles come before layout, which gives them their positions.
    make_tiles();
    layout();
}

void FOE_gongjian::make_tiles() {
    // Existing tiles block a second set, so arming twice does not double them.
    if (!tree() || warning_tiles() > 0) return;
    for (int i = 0; i < fanwei; ++i) {
        auto tile = instance_scene(*tree(), "scenes/effect/yujing_gongjianshou");
        if (!tile) return;  // missing scene: logged once by the registry
        fanwei_node->add_child(std::move(tile));
    }
}

void FOE_gongjian::free_lane_parts() {
    for (engine::Node* n : fanwei_node->children()) n->queue_free();
    if (!next_lane) return;
    if (player_in_lane_) {
        // freed under the player: it no longer holds the player back
        player_in_lane_ = false;
        if (auto* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr)
            ps->set_waring(ps->waring() - 1);
    }
    next_lane->queue_free();
    // arm and layout test this pointer before they use the zone, so it must not outlive the node.
    next_lane = nullptr;
}

// Stores state and facing under the statue's position text, for instance [2, 1] when armed and
// facing RIGHT. Without a running level nothing is stored.
void FOE_gongjian::record(int c) {
    Guanqia_1* level = tree() ? Guanqia_1::running(*tree()) : nullptr;
    if (level)
        level->FOE_monster.set(level->node_position_text(*this), Json::array({c, fangxiang}));
}

void FOE_gongjian::layout() {
    const bool back = back_view(fangxiang);
    // Mirroring covers LEFT and RIGHT, the back picture LEFT and UP, so the two together tell the
    // four facings apart.
    bones->flip_h = fangxiang == Player::LEFT || fangxiang == Player::RIGHT;
    if (!bones->is_playing("daiji")) bones->play("daiji", true);
    drogon_baoshi->set_visible(back && chushi_ == 2);
    back_picture->set_visible(back && (chushi_ == 2 || chushi_ == 3));
    // Undoes the transparency a shot leaves, in case a turn comes before the picture has faded
    // back in.
    back_picture->modulate.a = 1.0f;
    end_position = pixel_step(fangxiang) * double(fanwei);
    // The counter rises before use, so with fanwei 3 the tiles sit 1, 2 and 3 steps ahead and the
    // last one matches end_position.
    int i = 0;
    for (engine::Node* n : fanwei_node->children())
        if (auto* tile = dynamic_cast<engine::Node2D*>(n))
            tile->position = pixel_step(fangxiang) * double(++i);
    if (next_lane) {
        if (auto* s = dynamic_cast<engine::CollisionShape2D*>(next_lane->find_child("shape")))
            s->set_shape(engine::ConvexPolygonShape{next_lane_corners(fangxiang, fanwei)});
    }
}

// ---- turning and shooting --------------------------------------------------------------

void FOE_gongjian::set_action(bool v) {
    // a pending shot holds the statue where it aims
    if (!v || chushi_ != 2 || shoot_) return;
    fangxiang = clockwise_turn(fangxiang);
    layout();
}

// Raising the flag fires nothing by itself; it switches on the polling in physics_process.
// Lowering it before the player is ready cancels the shot.
void FOE_gongjian::set_shoot(bool v) {
    shoot_ = v;
    if (v) set_physics_process(true);
}

void FOE_gongjian::physics_process(double /*delta_s*/) {
    if (!shoot_) {
        set_physics_process(false);
        return;
    }
    Player* p = tree() ? level_player(*tree()) : nullptr;
    // Processing stays on, so the shot is tried again on the next tick.
    if (!p) return;
    // Called before the state test, so a change to SHOUJI made by this call counts in the same
    // tick. Until that state comes the shot stays pending, which also keeps set_action from
    // turning the statue.
    p->warning_answered();
    if (p->state != Player::SHOUJI) return;
    set_physics_process(false);
    start_shot();
}

void FOE_gongjian::start_shot() {
    shoot_ = false;
    // fangxiang is a plain bound property and may hold other numbers; the check keeps the index
    // within the four effects, and such a value goes straight to attack.
    engine::AnimatedSprite* fx = fangxiang >= Player::LEFT && fangxiang <= Player::DOWN
                                     ? effects[static_cast<std::size_t>(fangxiang)]
                                     : nullptr;
    if (!fx) {
        attack();
        return;
    }
    fx->set_visible(true);
    fx->set_frame(0);
    fx->play(effect_names[fangxiang]);
}

void FOE_gongjian::_on_effect_finished() {
    for (auto* fx : effects) {
        fx->stop();
        fx->set_visible(false);
    }
    // Clears the back picture so that the bones are seen shooting; _on_bones_completed starts its
    // fade back in.
    if (back_view(fangxiang)) back_picture->modulate.a = 0.0f;
    attack();
}

void FOE_gongjian::attack() {
    bones->play("gongji");
    if (tree()) {
        if (auto ball = instance_scene(*tree(), light_ball_scene)) {
            // flies from the cell ahead to the end of the lane, and points back here
            if (auto* n2 = dynamic_cast<engine::Node2D*>(ball.get()))
                n2->position = cell_middle + pixel_step(fangxiang);
            // Start and end are in the statue's own coordinates, as the ball becomes its child:
            // with fanwei 3 it flies from step 1 to step 3. The properties are set before
            // add_child, so they are in place when the ball enters the tree.
            ball->set_property("end_position", Value(cell_middle + end_position));
            ball->set_property("fangxiang", Value(opposite_direction(fangxiang)));
            add_child(std::move(ball));
        }
    }
    if (fangxiang >= Player::LEFT && fangxiang <= Player::DOWN)
        animation->play(attack_names[fangxiang]);
}

// Resets the four effects, not just the one for fangxiang, since the statue may have turned after
// the charge began.
void FOE_gongjian::_effect_chongzhi() {
    for (auto* fx : effects) {
        if (!fx) continue;
        fx->stop();
        fx->set_frame(0);
        fx->set_visible(false);
    }
}

// ---- ends of animations ------------------------------------------------------------------

void FOE_gongjian::_on_animation_finished(const std::string& name) {
    if (name == "chuxian") {
        // If the state has moved on during the fade, arming now would overwrite it.
        if (chushi_ != 1) return;
        chushi_ = 2;
        arm(false);
    } else if (name.rfind("attack_", 0) == 0) {
        _effect_chongzhi();
    } else if (name == "cuihui") {
        // the breaking ends in the gem's animation, whose end disables the statue
        if (!drogon_baoshi->is_playing()) drogon_baoshi->play("newAnimation", false, 0.8);
    }
}

void FOE_gongjian::_on_bones_completed(const std::string& name) {
    if (name == "gongji") {
        // The bones pass from shooting to "huangongjian" and then to the idle loop; on back views
        // the picture fades in over the same 0.4 s.
        bones->play("huangongjian");
        if (back_view(fangxiang)) animation->play("huangongjian");
    } else if (name == "huangongjian") {
        bones->play("daiji", true);
    }
}

void FOE_gongjian::_on_gem_completed(const std::string& /*name*/) {
    disable();
}

void FOE_gongjian::disable() {
    engine::SceneTree* t = tree();
    // A second end of the gem's animation stops here; otherwise it could advance a cutscene twice.
    if (!t || chushi_ == 3) return;
    // In play the camera offset is cleared and the player let go. In a cutscene both are left
    // alone, and the story moves on instead unless juqing_FOE_shixiao is set.
    const bool in_cutscene = t->first_node_in_group("movie_story") != nullptr;
    if (!in_cutscene) {
        if (Player* p = level_player(*t)) {
            if (p->camera) p->camera->position = {0, 0};
            p->let_go();
        }
    }
    // Set before layout, which hides the gem for state 3 but keeps the back picture.
    chushi_ = 3;
    free_lane_parts();
    layout();
    if (in_cutscene && !juqing_FOE_shixiao) advance_cutscene(*t);
    // Leaves [3, facing] in the level's record, so a restore takes the case 3 path of show_chushi.
    record(3);
}

}  // namespace game

/*
 * Runs one sequence at a time as a coroutine: fly the player's camera to a point, zoom in, play a
 * sound, turn the monsters, then put the camera back and return control. Setting onoff to true
 * starts it, and onoff_ stays true while it runs, so a repeated true does nothing. give_back ends
 * the sequence by writing onoff_ directly, which lets the next true start a new run.
 */
#include "game/monsters/kinds/jiguan_ctlmonster.h"

#include "engine/core/scene_tree.h"
#include "engine/render/art_kit.h"
#include "engine/scene/camera.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/play_hold.h"
#include "game/monsters/Monster.h"
#include "game/monsters/kinds/beasts_common.h"
#include "game/state/kind_codes.h"
#include "game/state/scene_links.h"

namespace game {

using engine::Value;
using engine::Vec2;

jiguan_ctlmonster::jiguan_ctlmonster() : GridObject("jiguan_ctlmonster") {
    type = kind_code::jiguan_ctlmonster;
    picture = add_new_child<engine::Node2D>("sprite");
    bones = add_new_child<engine::SkeletonPlayer>("bones");
    bones->figure = "altar";  // unnamed, the art kit drew it as a villager
    bones->add_animation("daiji", 1.2);
    bones->set_visible(false);
    animation = add_new_child<engine::AnimationPlayer>("animation");
    anim_player = animation;
    animation->add_animation("chuxian", 0.3)
        .add_value_track("bones:modulate:a")
        .add_key(0.0, 0.0)
        .add_key(0.3, 1.0);
    animation_2 = add_new_child<engine::AnimationPlayer>("animation_2");
    animation_2->animation_finished.connect(life(), [this](const std::string& name) {
        if (name != "1" || !tree()) return;
        if (Player* p = level_player(*tree())) p->ui_tishi(notice);
        give_play_back(*tree(), {.hud_back = false});
    });
}

void jiguan_ctlmonster::bind_properties(engine::PropertyList& list) {
    GridObject::bind_properties(list);
    add_map_point(list, "camera_position", &camera_position);
    list.add("move_speed", &move_speed);
    // Writing the property goes through set_onoff, so true starts the turn; a value that is
    // neither bool nor number is refused.
    list.add(
        "onoff", [this] { return Value(onoff_); },
        [this](const Value& v) {
            if (!v.is_bool() && !v.is_number()) return false;
            set_onoff(v.as_bool());
            return true;
        });
}

// Any value but 0 shows the altar, but only 1 starts the idle loop and the 0.3 s fade-in.
void jiguan_ctlmonster::show_chushi() {
    picture->set_visible(chushi_ != 0);
    bones->set_visible(chushi_ != 0);
    if (chushi_ == 1) {
        bones->play("daiji", true);
        animation->play("chuxian");
    }
}

void jiguan_ctlmonster::draw(engine::Canvas& canvas) const {
    if (chushi_ != 0) engine::art::draw_tile(canvas, engine::art::Tile::Stone, {0, 0});
}

void jiguan_ctlmonster::set_onoff(bool v) {
    // Only the change from false to true starts a run; otherwise two coroutines would move the
    // same camera.
    const bool was = onoff_;
    onoff_ = v;
    if (v && !was) tasks.start(turn_monsters(), "jiguan_ctlmonster.turn");
}

engine::Task<void> jiguan_ctlmonster::turn_monsters() {
    Player* p = tree() ? level_player(*tree()) : nullptr;
    engine::Camera2D* cam = p ? p->camera : nullptr;
    // With the player at (400, 300) and camera_position (1000, 500) the tween ends at (600, 200).
    // Without a camera the flight is skipped and the sequence goes on at the sound.
    if (cam) {
        // the camera hangs under the player: the point is reached as an offset
        const Vec2 to = camera_position - p->position;
        camera_tween_ = engine::create_tween(this);
        camera_tween_->tween_property(cam, "position", Value(to), move_speed)
            .set_trans(engine::Trans::Linear);
        // Waiting here keeps the zoom from starting before the flight has ended.
        co_await camera_tween_->finished;
        camera_tween_ = engine::create_tween(this);
        camera_tween_->tween_property(cam, "zoom", Value(Vec2{1.4, 1.4}), 0.5)
            .from(Value(Vec2{1, 1}))
            .set_trans(engine::Trans::Linear);
        co_await camera_tween_->finished;
        camera_tween_.reset();
    }
    // The altar may have left the tree during a wait, so tree() is asked again before each use.
    if (tree()) play_once(*tree(), sound, 0);
    co_await engine::wait_seconds(0.5);
    if (tree()) turn_all_monsters(*tree());
    co_await engine::wait_seconds(1.0);
    give_back();
}

void jiguan_ctlmonster::give_back() {
    if (!tree()) return;
    Player* p = level_player(*tree());
    if (p && p->camera) {
        p->camera->position = {0, 0};
        p->camera->zoom = {1, 1};
    }
    if (p) p->ui_tishi(notice);
    give_play_back(*tree(), {.hud_back = false});
    onoff_ = false;
}

void turn_all_monsters(engine::SceneTree& tree) {
    tree.call_group("monster", [](engine::Node& n) {
        auto* m = dynamic_cast<Monster*>(&n);
        if (!m) return;
        // The facing changes first, since the idle look and the warning tiles are both given the
        // new value: a monster facing LEFT shows and warns UP.
        m->fangxiang = clockwise_turn(m->fangxiang);
        m->anima_daiji(m->fangxiang);
        m->skill_fanwei(m->fangxiang);
    });
}

}  // namespace game

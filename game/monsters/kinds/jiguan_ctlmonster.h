// jiguan_ctlmonster: the snake altar (type 13). Bumped, it flies the camera to
// its point, zooms in, turns every monster of the level a quarter clockwise with
// its warning lane, tells the player so (notice 4) and gives control back. It can
// be used any number of times; nothing of it is kept.
// Started by: the level map (kind "jiguan_ctlmonster"); the player's bump sets
// onoff. Writes: fangxiang of every member of "monster", the player's state.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/animation_player.h"
#include "engine/anim/skeleton_player.h"
#include "engine/anim/tween.h"
#include "engine/core/task.h"
#include "game/objects/object_model.h"

namespace game {

class jiguan_ctlmonster : public GridObject {
public:
    static constexpr const char* kind_name = "jiguan_ctlmonster";
    static constexpr int notice = 4;
    static constexpr const char* sound = "audio/jiguan/jiguan_shanbai.mp3";

    jiguan_ctlmonster();
    std::string kind() const override { return kind_name; }

    engine::Vec2 camera_position;  // the level point the camera flies to
    double move_speed = 0.8;       // seconds of that flight

    bool onoff() const { return onoff_; }
    void set_onoff(bool v);  // the setter: true starts the turn

    engine::Node2D* picture = nullptr;
    engine::SkeletonPlayer* bones = nullptr;
    engine::AnimationPlayer* animation = nullptr;    // "chuxian"
    engine::AnimationPlayer* animation_2 = nullptr;  // "1": an ending the scene may play

    void bind_properties(engine::PropertyList& list) override;
    void draw(engine::Canvas& canvas) const override;

protected:
    void show_chushi() override;

private:
    engine::Task<void> turn_monsters();
    void give_back();

    bool onoff_ = false;
    std::shared_ptr<engine::Tween> camera_tween_;
};

// Every member of "monster" turns a quarter clockwise, shows its idle look and
// lays its warning tiles out toward the new facing.
void turn_all_monsters(engine::SceneTree& tree);

}  // namespace game

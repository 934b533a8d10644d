// jiguan_skill_gong: the raising target. An armed target (qidong) shows when the
// mechanism detector reaches it; the bow arrow sets kaiqi 1, which pans the
// camera to it, breaks it, lays its hidden floor like a pressure plate and,
// after its timer, gives the player back and goes.
// jiguan_onoff_FOE_gong: the statue-disabling target. The same hit breaks it and
// hands over to the cutscene that disables every archer statue; it stays,
// disarmed, so a later arrow neither replays the cutscene nor raises progress.
// skill_target: what the two type-14 targets share.
// Started by: the level map (kinds jiguan_skill_gong, jiguan_onoff_FOE_gong).
// Writes: `jiguan_skill1_group` of the running level (screen_id -> 0 revealed,
// 2 done, 4 armed by a story); the raising target also the plate floor (main
// layer 3, minimap, tansuolv).
//
// What a caller must know:
// - Group "jiguan_skill1" (restore: chushi 1, then kaiqi as stored).
// - kaiqi from outside: 1 hit, 2 done (the raising target lays its floor and
//   frees itself; the disabling target marks the statues), 4 armed (qidong).
// - While its sequence plays the player waits in state 7; the target gives it
//   back (state 0), never the arrow.
#pragma once

#include <string>

#include "engine/anim/animation_player.h"
#include "engine/render/sprite.h"
#include "game/objects/object_model.h"

namespace game {

class Guanqia_1;

class skill_target : public GridObject {
public:
    static constexpr const char* group = "jiguan_skill1";
    static constexpr const char* sound_posui = "audio/jiguan/jiguan_posui.mp3";
    static constexpr double pan_s = 1.0;

    explicit skill_target(std::string name);

    int screen_id = 0;
    bool qidong = true;
    double timer_s = 0.5;  // the one-shot timer after the breaking (exported)
    int kaiqi() const { return kaiqi_; }
    void set_kaiqi(int v);

    engine::Sprite* picture = nullptr;
    engine::AnimationPlayer* animation = nullptr;  // chuxian, nromal, mingzhong, xiaoshi

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;
    void draw(engine::Canvas& canvas) const override;

protected:
    void reveal() override;
    // kaiqi 2 from outside, and what "xiaoshi" ends in.
    virtual void done_from_outside() = 0;
    virtual void broken() = 0;  // "xiaoshi" has ended
    virtual void show_picture_on_hit() {}
    // The level record's entry for this target.
    void record(int value);
    Guanqia_1* level() const;

    int kaiqi_ = 0;

private:
    engine::Task<void> hit_sequence();
    void _on_animation_finished(const std::string& name);
};

class jiguan_skill_gong : public skill_target {
public:
    static constexpr const char* kind_name = "jiguan_skill_gong";
    static constexpr const char* floor_texture = "sprite/screens/senlin/ground/ground_senlin_6.png";
    static constexpr const char* picture_texture = "sprite/jiguan/jiguan_skill_gong.png";

    jiguan_skill_gong();
    std::string kind() const override { return kind_name; }

    bool yincang = false;  // the picture stays hidden until the hit

    void make_dikuai_chuxian();
    void bind_properties(engine::PropertyList& list) override;

protected:
    void show_chushi() override;
    void done_from_outside() override;
    void broken() override;
    void show_picture_on_hit() override { picture->set_visible(true); }

private:
    engine::Task<void> give_back_later();
};

class jiguan_onoff_FOE_gong : public skill_target {
public:
    static constexpr const char* kind_name = "jiguan_onoff_FOE_gong";
    static constexpr const char* story_scene = "storygroup/screens/movie_FOE_cuihui";
    static constexpr const char* picture_texture = "sprite/jiguan/jiguan_onoff_FOE_gong.png";

    jiguan_onoff_FOE_gong();
    std::string kind() const override { return kind_name; }

    void _make_FOE_shixiao();

protected:
    void show_chushi() override;
    void done_from_outside() override;
    void broken() override;

private:
    engine::Task<void> story_later();
};

}  // namespace game

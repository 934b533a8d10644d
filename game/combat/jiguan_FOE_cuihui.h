// jiguan_FOE_cuihui: the statue breaker. Shown when the mechanism detector
// reaches it; every bow arrow that meets it once shown sets kaiqi 1, which pans
// the camera to it and plays the destruction of every archer statue at once.
// Started by: the level map (kind jiguan_FOE_cuihui). Writes: nothing; it is
// hidden and waiting again after every reload.
//
// What a caller must know:
// - The statues' own "cuihui" leads to their disabling, which gives the player
//   back (state 0) and the camera to it; the breaker does neither.
#pragma once

#include <string>

#include "engine/anim/animation_player.h"
#include "engine/render/sprite.h"
#include "game/objects/object_model.h"

namespace game {

class jiguan_FOE_cuihui : public GridObject {
public:
    static constexpr const char* kind_name = "jiguan_FOE_cuihui";
    static constexpr double pan_s = 0.5;

    jiguan_FOE_cuihui();
    std::string kind() const override { return kind_name; }

    int kaiqi() const { return kaiqi_; }
    void set_kaiqi(int v);
    void make_FOE_cuihui();

    engine::Sprite* picture_1 = nullptr;
    engine::Sprite* picture_2 = nullptr;
    engine::AnimationPlayer* animation = nullptr;  // chuxian, normal, cuihui

    void bind_properties(engine::PropertyList& list) override;

protected:
    void show_chushi() override;

private:
    engine::Task<void> break_statues();
    int kaiqi_ = 0;
};

}  // namespace game

// animation_kaichang: the opening, scene scenes/UI/anim_kaichang (scene id 0):
// a few lines of the hunter's story over the night forest, then level 1. Cancel
// skips it.
// Started by: the title's new game. Writes: the save record (read again, so a
// new game after an overwrite starts from the default record), the scene
// through UiLoading.
//
// What a caller must know:
// - The hand-over to level 1 runs once, at the end of "kaichang" or on the
//   first ui_cancel, whichever comes first.
#pragma once

#include <string>

#include "engine/anim/animation_player.h"
#include "engine/audio/audio_player.h"
#include "engine/core/node.h"

namespace game {

class animation_kaichang : public engine::Node2D {
public:
    static constexpr const char* scene_path = "scenes/UI/anim_kaichang";
    static constexpr const char* kind_name = "animation_kaichang";
    static constexpr const char* music_stream = "audio/BGM/kaichang.mp3";
    static constexpr double line_s = 3.5;  // each line fades in, stays and fades out

    animation_kaichang();
    std::string kind() const override { return kind_name; }
    void ready() override;
    void process(double delta_s) override;
    void bind_properties(engine::PropertyList& list) override;

    int id = 0;
    bool caozuo = true;  // cancel is accepted

    double length_s() const;
    void hand_over();

    engine::AnimationPlayer* animation = nullptr;  // "kaichang"
    engine::MusicPlayer* music = nullptr;

private:
    void build();
};

}  // namespace game

// option_settings: what the options panel changes outside the game state: the
// window mode and the sound and music volumes. Singleton "OptionSettings" for the
// whole run; neither choice is saved.
// Started by: register_screens. Writes: the window (through the platform) and
// the sound device's master levels.
//
// What a caller must know:
// - Windowed is fullscreen off and a 1280 by 720 window; fullscreen is
//   fullscreen on and the window maximised. Without a platform (bare test trees)
//   the mode is only remembered.
// - Volumes are steps 0 (silent) to 10 (each sound at its own level). Sounds
//   take the master level of the device; music is scaled from the level its
//   track starts with, so a new track keeps the chosen volume. Headless, with no
//   device, the steps are only remembered.
#pragma once

#include <string>

#include "engine/core/node.h"

namespace engine {
class Platform;
class SceneTree;
}  // namespace engine

namespace game {

class OptionSettings : public engine::Node {
public:
    static constexpr const char* singleton_name = "OptionSettings";
    static constexpr int max_volume = 10;

    explicit OptionSettings(engine::Platform* platform = nullptr);
    std::string kind() const override { return "OptionSettings"; }
    void process(double delta_s) override;

    bool is_fullscreen() const;
    // Fullscreen to windowed at 1280 by 720, anything else to fullscreen and maximised.
    void toggle_window_mode();

    int sound_volume() const { return sound_volume_; }
    int music_volume() const { return music_volume_; }
    void set_sound_volume(int steps);  // clamped to 0..max_volume
    void set_music_volume(int steps);

    static OptionSettings* of(engine::SceneTree& tree);

private:
    void apply_sound_volume();
    void apply_music_volume();

    engine::Platform* platform_;
    bool fullscreen_ = false;  // without a platform
    int sound_volume_ = max_volume;
    int music_volume_ = max_volume;
    int music_base_ = -1;     // the level the playing track set, as the device counts it
    int music_applied_ = -1;  // what we set it to
};

}  // namespace game

#include "game/menus/screens/option_settings.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/scene_tree.h"
#include "engine/platform/platform.h"

namespace game {

namespace {
// The engine's sound service has no master level; the device's own is used.
bool device_open() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    return !engine::audio().is_null() && Mix_QuerySpec(&frequency, &format, &channels) != 0;
}
}  // namespace

OptionSettings::OptionSettings(engine::Platform* platform)
    : Node(singleton_name), platform_(platform) {
    set_process(true);
}

OptionSettings* OptionSettings::of(engine::SceneTree& tree) {
    return tree.singleton_as<OptionSettings>(singleton_name);
}

bool OptionSettings::is_fullscreen() const {
    return platform_ ? platform_->is_fullscreen() : fullscreen_;
}

void OptionSettings::toggle_window_mode() {
    const bool to_fullscreen = !is_fullscreen();
    fullscreen_ = to_fullscreen;
    if (!platform_) return;
    platform_->set_fullscreen(to_fullscreen);  // off: back to 1280 by 720
    if (to_fullscreen) platform_->maximize();
}

void OptionSettings::set_sound_volume(int steps) {
    sound_volume_ = std::clamp(steps, 0, max_volume);
    apply_sound_volume();
}

void OptionSettings::set_music_volume(int steps) {
    music_volume_ = std::clamp(steps, 0, max_volume);
    apply_music_volume();
}

void OptionSettings::apply_sound_volume() {
    if (device_open()) Mix_MasterVolume(MIX_MAX_VOLUME * sound_volume_ / max_volume);
}

void OptionSettings::apply_music_volume() {
    if (!device_open()) return;
    const int now = Mix_VolumeMusic(-1);
    // A level we did not set is a new track's own: scale from it.
    if (now != music_applied_) music_base_ = now;
    music_applied_ = music_base_ * music_volume_ / max_volume;
    if (music_applied_ != now) Mix_VolumeMusic(music_applied_);
}

void OptionSettings::process(double) {
    if (music_volume_ == max_volume && music_applied_ < 0) return;  // untouched: nothing to keep
    apply_music_volume();
}

}  // namespace game

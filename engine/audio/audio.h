// Audio: the sound service. One per process, reached through audio(); the
// platform installs the SDL_mixer one (open_mixer_audio), headless runs keep the
// null one, which plays nothing and opens no device.
//
// What a caller must know:
// - Paths are resource paths under the data root ("audio/UI/btn_anxia.mp3"; a
//   leading "res://" is dropped). Paths that leave the root are refused.
// - Nothing fails loudly: a missing or unreadable file, a refused path or no
//   device is logged once (per file, or once for the device) and is silent.
// - A silent play still has a length, so that whoever waits for the sound's end
//   goes on: play_sound() says how long the silence lasts (the file's length
//   read from its header when it can be, else unknown). Nodes use AudioPlayer
//   (audio_player.h), which turns this into a `finished` signal.
// - A path with no file may stand for a sound of the kit (sound_kit.h): the
//   installed lookup says which. It then plays, and lasts, as that sound would
//   from a file, and nothing is logged.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/audio/sound_kit.h"

namespace engine {

// The kit sound for a resource path with no file, or nullopt.
using SoundKitLookup = std::function<std::optional<sound::KitSound>(const std::string& path)>;

struct PlayResult {
    int voice = 0;           // > 0: playing; ask is_playing(voice)
    double silent_s = -1.0;  // voice 0: one pass of the silence, < 0 unknown
};

class Audio {
public:
    virtual ~Audio() = default;

    void set_data_root(std::string root) {
        root_ = std::move(root);
        resolved_.clear();
        sources_.clear();
    }
    const std::string& data_root() const { return root_; }
    // The file's full path, or nullopt (logged once) when the path is refused.
    // Kept per path: a walk plays its step sound every step, and checking the
    // path against the root asks the file system several times.
    std::optional<std::string> resolve(const std::string& path) const;
    // The file's full path when it exists; otherwise nullopt, logged once.
    std::optional<std::string> existing_file(const std::string& path) const;

    void set_sound_kit(SoundKitLookup lookup) {
        kit_ = std::move(lookup);
        sources_.clear();
    }
    const SoundKitLookup& sound_kit() const { return kit_; }
    // What plays for a path: its file, else its kit sound; neither is logged once.
    // Looked up once per path (the data folder does not change under a running
    // game); a new data root or kit looks again.
    struct Source {
        std::optional<std::string> file;
        std::optional<sound::KitSound> kit;
        explicit operator bool() const { return file || kit; }
    };
    Source source_of(const std::string& path) const;

    // One-shot sounds (several at once). volume_db 0 is the file's own level;
    // pitch_scale below 1 plays lower and longer.
    virtual PlayResult play_sound(const std::string& path, double volume_db, double pitch_scale,
                                  bool loop) = 0;
    virtual bool is_playing(int voice) const = 0;
    virtual void stop(int voice) = 0;
    virtual void set_volume_db(int voice, double volume_db) = 0;

    // Music: one stream at a time; a new one replaces the old.
    virtual PlayResult play_music(const std::string& path, double volume_db, bool loop) = 0;
    virtual bool is_music_playing(int voice) const = 0;
    virtual void stop_music(int voice) = 0;  // only if that music is still the one playing
    virtual void set_music_volume_db(int voice, double volume_db) = 0;

    // True when no device plays anything.
    virtual bool is_null() const = 0;

protected:
    // Length of a file at pitch 1 from its header, cached; < 0 when unknown.
    double cached_length_s(const std::string& full_path);

private:
    Source look_up_source(const std::string& path) const;

    std::string root_ = ".";
    SoundKitLookup kit_;
    std::unordered_map<std::string, double> lengths_;
    mutable std::unordered_map<std::string, std::optional<std::string>> resolved_;
    mutable std::unordered_map<std::string, Source> sources_;
};

// Plays nothing; the silence lasts as long as the file would play.
class NullAudio : public Audio {
public:
    PlayResult play_sound(const std::string& path, double volume_db, double pitch_scale,
                          bool loop) override;
    bool is_playing(int) const override { return false; }
    void stop(int) override {}
    void set_volume_db(int, double) override {}
    PlayResult play_music(const std::string& path, double volume_db, bool loop) override;
    bool is_music_playing(int) const override { return false; }
    void stop_music(int) override {}
    void set_music_volume_db(int, double) override {}
    bool is_null() const override { return true; }

private:
    PlayResult silence(const std::string& path, double pitch_scale);
};

// The installed service (a NullAudio until one is set).
Audio& audio();
// Replaces the service; null restores a NullAudio. The data root and the kit
// lookup carry over.
void set_audio(std::unique_ptr<Audio> service);

// Linear gain of a level in decibels (0 dB = 1).
double db_to_linear(double db);

}  // namespace engine

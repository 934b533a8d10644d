/*
 * Turns sound paths into files or kit sounds, and holds the one audio service that the program
 * shares. NullAudio plays nothing but reports how long a sound would last, using the lookups and
 * lengths cached in Audio.
 */
#include "engine/audio/audio.h"

#include <cmath>
#include <filesystem>

#include "engine/audio/sound_length.h"
#include "engine/core/log.h"
#include "engine/io/files.h"

namespace engine {

std::optional<std::string> Audio::resolve(const std::string& path) const {
    if (auto kept = resolved_.find(path); kept != resolved_.end()) return kept->second;
    Files files(root_, root_);
    auto full = files.resolve(Files::Root::Data, path);
    std::optional<std::string> out;
    if (full)
        out = full->string();
    else
        log_once(LogLevel::Warning, "audio:" + path, "audio: " + full.error() + "; not played");
    // Failures are stored too, so a bad path is resolved and reported once while its entry stands.
    resolved_.emplace(path, out);
    return out;
}

std::optional<std::string> Audio::existing_file(const std::string& path) const {
    auto full = resolve(path);
    if (!full) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*full, ec)) {
        log_once(LogLevel::Warning, "audio:" + path,
                 "audio: " + *full + ": not found; playing silence");
        return std::nullopt;
    }
    return full;
}

Audio::Source Audio::source_of(const std::string& path) const {
    if (auto kept = sources_.find(path); kept != sources_.end()) return kept->second;
    Source src = look_up_source(path);
    sources_.emplace(path, src);
    return src;
}

Audio::Source Audio::look_up_source(const std::string& path) const {
    auto full = resolve(path);
    if (!full) return {};
    std::error_code ec;
    // A file on disk wins over a kit sound of the same name.
    if (std::filesystem::is_regular_file(*full, ec)) return {full, std::nullopt};
    std::string key = path.rfind("res://", 0) == 0 ? path.substr(6) : path;
    if (kit_) {
        if (auto k = kit_(key)) return {std::nullopt, k};
    }
    log_once(LogLevel::Warning, "audio:" + path,
             "audio: " + *full + ": not found; playing silence");
    return {};
}

double Audio::cached_length_s(const std::string& full_path) {
    auto it = lengths_.find(full_path);
    if (it != lengths_.end()) return it->second;
    double len = sound_length_s(full_path);
    lengths_.emplace(full_path, len);
    return len;
}

PlayResult NullAudio::silence(const std::string& path, double pitch_scale) {
    Source src = source_of(path);
    if (!src) return {};
    double len = src.file ? cached_length_s(*src.file) : sound::length_s(*src.kit);
    if (len < 0) return {};
    // A 3 s sound at pitch 2 lasts 1.5 s; a pitch of 0 or less counts as 1.
    return {0, len / (pitch_scale > 0 ? pitch_scale : 1.0)};
}

PlayResult NullAudio::play_sound(const std::string& path, double, double pitch_scale, bool) {
    return silence(path, pitch_scale);
}

PlayResult NullAudio::play_music(const std::string& path, double, bool) {
    return silence(path, 1.0);
}

namespace {
std::unique_ptr<Audio>& service() {
    // Built on first use, so audio() works before any set_audio().
    static std::unique_ptr<Audio> s = std::make_unique<NullAudio>();
    return s;
}
}  // namespace

Audio& audio() {
    return *service();
}

void set_audio(std::unique_ptr<Audio> s) {
    // Copied out before the old service is destroyed, so its replacement keeps both settings. Null
    // brings back NullAudio. References obtained earlier from audio() are dangling after the swap.
    std::string root = service()->data_root();
    SoundKitLookup kit = service()->sound_kit();
    service() = s ? std::move(s) : std::make_unique<NullAudio>();
    service()->set_data_root(root);
    service()->set_sound_kit(std::move(kit));
}

double db_to_linear(double db) {
    // Amplitude scale: 0 dB gives 1, -20 dB gives 0.1.
    return std::pow(10.0, db / 20.0);
}

}  // namespace engine

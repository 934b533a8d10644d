#include "engine/audio/audio.h"

#include <cmath>
#include <filesystem>

#include "engine/audio/sound_length.h"
#include "engine/core/log.h"
#include "engine/io/files.h"

namespace engine {

std::optional<std::string> Audio::resolve(const std::string& path) const {
    Files files(root_, root_);
    auto full = files.resolve(Files::Root::Data, path);
    if (!full) {
        log_once(LogLevel::Warning, "audio:" + path, "audio: " + full.error() + "; not played");
        return std::nullopt;
    }
    return full->string();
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

double Audio::cached_length_s(const std::string& full_path) {
    auto it = lengths_.find(full_path);
    if (it != lengths_.end()) return it->second;
    double len = sound_length_s(full_path);
    lengths_.emplace(full_path, len);
    return len;
}

PlayResult NullAudio::silence(const std::string& path, double pitch_scale) {
    auto full = existing_file(path);
    if (!full) return {};
    double len = cached_length_s(*full);
    if (len < 0) return {};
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
    static std::unique_ptr<Audio> s = std::make_unique<NullAudio>();
    return s;
}
}  // namespace

Audio& audio() {
    return *service();
}

void set_audio(std::unique_ptr<Audio> s) {
    std::string root = service()->data_root();
    service() = s ? std::move(s) : std::make_unique<NullAudio>();
    service()->set_data_root(root);
}

double db_to_linear(double db) {
    return std::pow(10.0, db / 20.0);
}

}  // namespace engine

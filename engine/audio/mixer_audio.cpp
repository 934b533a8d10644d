#include "engine/audio/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/audio/sound_kit.h"
#include "engine/core/log.h"

namespace engine {

std::vector<int16_t> resample_pcm16(const int16_t* samples, std::size_t frames, int channels,
                                    double pitch, double gain) {
    if (frames == 0 || channels <= 0 || pitch <= 0) return {};
    auto out_frames = static_cast<std::size_t>(std::max(1.0, std::floor(frames / pitch)));
    std::vector<int16_t> out(out_frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < out_frames; ++i) {
        double src = static_cast<double>(i) * pitch;
        auto i0 = std::min(static_cast<std::size_t>(src), frames - 1);
        std::size_t i1 = std::min(i0 + 1, frames - 1);
        double t = src - static_cast<double>(i0);
        for (int c = 0; c < channels; ++c) {
            double a = samples[i0 * channels + c], b = samples[i1 * channels + c];
            double v = (a + (b - a) * t) * gain;
            out[i * channels + c] =
                static_cast<int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
        }
    }
    return out;
}

namespace {

constexpr int kMaxChannels = 256;
constexpr int kStartChannels = 32;
constexpr uint32_t kGenMask = 0x3FFFFF;

// Bumped on the audio thread when a channel stops, so a voice whose channel was
// reused by a later sound is not taken for playing.
std::atomic<uint32_t> g_generation[kMaxChannels];

void on_channel_finished(int channel) {
    if (channel >= 0 && channel < kMaxChannels) g_generation[channel].fetch_add(1);
}

int to_mix_volume(double linear) {
    return static_cast<int>(std::lround(std::clamp(linear, 0.0, 1.0) * MIX_MAX_VOLUME));
}

class MixerAudio : public Audio {
public:
    explicit MixerAudio(int device_channels) : device_channels_(device_channels) {
        Mix_AllocateChannels(kStartChannels);
        channels_ = kStartChannels;
        Mix_ChannelFinished(on_channel_finished);
    }

    ~MixerAudio() override {
        {
            std::lock_guard lock(music_mutex_);
            pending_.serial = 0;  // a piece still being made starts nowhere
        }
        for (Maker& w : makers_) SDL_WaitThread(w.thread, nullptr);
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_ChannelFinished(nullptr);
        for (auto& [path, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        for (auto& [key, chunk] : variants_) Mix_FreeChunk(chunk);
        if (music_) Mix_FreeMusic(music_);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    PlayResult play_sound(const std::string& path, double volume_db, double pitch_scale,
                          bool loop) override {
        Mix_Chunk* chunk = chunk_for(path);
        if (!chunk) return {};
        double gain = db_to_linear(volume_db);
        if (pitch_scale <= 0) pitch_scale = 1.0;
        // SDL_mixer has no pitch and no gain above 1: both are baked into a copy.
        if (std::abs(pitch_scale - 1.0) > 1e-3 || gain > 1.0) {
            chunk = variant(path, chunk, pitch_scale, std::max(gain, 1.0));
            gain = std::min(gain, 1.0);
        }
        int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        while (ch < 0 && channels_ < kMaxChannels) {
            channels_ = std::min(channels_ * 2, kMaxChannels);
            Mix_AllocateChannels(channels_);
            ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (ch < 0 || ch >= kMaxChannels) {
            log_once(LogLevel::Warning, "audio:channels",
                     "audio: every channel is busy; a sound was dropped");
            return {};
        }
        Mix_Volume(ch, to_mix_volume(gain));
        uint32_t gen = g_generation[ch].load() & kGenMask;
        return {static_cast<int>((gen << 8) | static_cast<uint32_t>(ch)) + 1, -1};
    }

    bool is_playing(int voice) const override {
        int ch = 0;
        return owns(voice, &ch) && Mix_Playing(ch);
    }

    void stop(int voice) override {
        int ch = 0;
        if (owns(voice, &ch)) Mix_HaltChannel(ch);
    }

    void set_volume_db(int voice, double volume_db) override {
        int ch = 0;
        if (owns(voice, &ch)) Mix_Volume(ch, to_mix_volume(db_to_linear(volume_db)));
    }

    PlayResult play_music(const std::string& path, double volume_db, bool loop) override {
        Source src = source_of(path);
        if (!src) return {};
        std::lock_guard lock(music_mutex_);
        pending_.serial = 0;  // replaced, whether it was made yet or not
        if (src.kit && !kit_music_.count(path)) {
            // Made on a worker, so the frame that asked (the title's first) is not
            // held up for it; it starts once made, unless stopped or replaced first.
            halt_music();
            pending_ = {path, volume_db, loop, ++music_serial_};
            if (making_.insert(path).second) start_maker(path, *src.kit);
            return {music_serial_, -1};
        }
        if (!start_music(path, src.file, volume_db, loop)) return {};
        return {++music_serial_, -1};
    }

    bool is_music_playing(int voice) const override {
        std::lock_guard lock(music_mutex_);
        if (voice <= 0 || voice != music_serial_) return false;
        return pending_.serial == voice || Mix_PlayingMusic();
    }

    void stop_music(int voice) override {
        std::lock_guard lock(music_mutex_);
        if (voice <= 0 || voice != music_serial_) return;
        pending_.serial = 0;
        Mix_HaltMusic();
    }

    void set_music_volume_db(int voice, double volume_db) override {
        std::lock_guard lock(music_mutex_);
        if (voice <= 0 || voice != music_serial_) return;
        if (pending_.serial == voice) pending_.volume_db = volume_db;
        Mix_VolumeMusic(to_mix_volume(db_to_linear(volume_db)));
    }

    bool is_null() const override { return false; }

private:
    // Music calls hold music_mutex_ (a worker may start a piece it has made).
    void halt_music() {
        if (!music_) return;
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }

    // Starts a file, or a kit piece already made; false (logged once) on failure.
    bool start_music(const std::string& path, const std::optional<std::string>& file,
                     double volume_db, bool loop) {
        Mix_Music* m = nullptr;
        if (file) {
            m = Mix_LoadMUS(file->c_str());
        } else {
            // The stream reads the bytes as it plays: they stay while it may play.
            const KitPiece& bytes = kit_music_.at(path);
            m = bytes.size() > 0
                    ? Mix_LoadMUS_RW(
                          SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1)
                    : nullptr;
        }
        const std::string name = file ? *file : path + " (sound kit)";
        if (!m) {
            log_once(
                LogLevel::Warning, "audio:" + path,
                "audio: " + name + ": cannot be decoded (" + Mix_GetError() + "); playing silence");
            return false;
        }
        halt_music();
        music_ = m;
        if (!file) keep_only_recent(path);
        Mix_VolumeMusic(to_mix_volume(db_to_linear(volume_db)));
        if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) {
            log_once(
                LogLevel::Warning, "audio:" + path,
                "audio: " + name + ": cannot be played (" + Mix_GetError() + "); playing silence");
            return false;
        }
        return true;
    }

    // Holds music_mutex_. Workers that are done are joined first: each one left
    // would keep its stack for the rest of the run. SDL's own threads, since a
    // worker that starts its piece calls into SDL, and SDL frees what it keeps
    // per thread only for its own.
    void start_maker(const std::string& path, const sound::KitSound& kit) {
        std::erase_if(makers_, [](Maker& w) {
            if (!w.job->done.load()) return false;
            SDL_WaitThread(w.thread, nullptr);
            return true;
        });
        auto job = std::make_unique<MakerJob>();
        job->self = this;
        job->path = path;
        job->kit = kit;
        SDL_Thread* t = SDL_CreateThread(&MixerAudio::run_maker, "kit music", job.get());
        if (!t) {
            log_once(LogLevel::Warning, "audio:" + path,
                     "audio: " + path + " (sound kit): no worker to make it (" + SDL_GetError() +
                         "); playing silence");
            making_.erase(path);
            pending_.serial = 0;
            return;
        }
        makers_.push_back({t, std::move(job)});
    }

    struct MakerJob {
        MixerAudio* self = nullptr;
        std::string path;
        sound::KitSound kit;
        std::atomic<bool> done{false};  // set as its work ends
    };
    static int run_maker(void* data) {
        auto* job = static_cast<MakerJob*>(data);
        job->self->make_kit_music(job->path, job->kit);
        job->done.store(true);
        return 0;
    }

    // On a worker: makes the piece, keeps its bytes, and starts it if it is still
    // the music asked for.
    void make_kit_music(const std::string& path, const sound::KitSound& kit) {
        // Below the frames: on a busy machine the piece may come late, a frame not.
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
        KitPiece piece;
        if (const auto* m = std::get_if<sound::Music>(&kit))
            piece.pages = sound::music_wav(*m);
        else
            piece.heap = sound::wav_bytes(sound::render(kit));
        std::lock_guard lock(music_mutex_);
        kit_music_.emplace(path, std::move(piece));
        making_.erase(path);
        if (pending_.serial == 0 || pending_.path != path) return;
        pending_.serial = 0;
        // A failure leaves the voice silent: is_music_playing turns false.
        start_music(path, std::nullopt, pending_.volume_db, pending_.loop);
    }

    // A kit piece is about 4 MB: the one starting and the one before it stay (the
    // way back from a boss or a menu starts at once), older ones are made again.
    void keep_only_recent(const std::string& path) {
        if (recent_.empty() || recent_.back() != path) {
            std::erase(recent_, path);
            recent_.push_back(path);
        }
        while (recent_.size() > 2) recent_.erase(recent_.begin());
        for (auto it = kit_music_.begin(); it != kit_music_.end();) {
            if (std::find(recent_.begin(), recent_.end(), it->first) == recent_.end())
                it = kit_music_.erase(it);
            else
                ++it;
        }
    }

    bool owns(int voice, int* ch) const {
        if (voice <= 0) return false;
        auto v = static_cast<uint32_t>(voice - 1);
        *ch = static_cast<int>(v & 0xFF);
        return *ch < channels_ && (g_generation[*ch].load() & kGenMask) == (v >> 8);
    }

    Mix_Chunk* chunk_for(const std::string& path) {
        auto it = chunks_.find(path);
        if (it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = nullptr;
        Source src = source_of(path);
        if (src.file) {
            chunk = Mix_LoadWAV(src.file->c_str());
        } else if (src.kit) {
            // Converted to the device's format on load; the bytes are not kept.
            const std::string wav = sound::wav_bytes(sound::render(*src.kit));
            chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        }
        if (src && !chunk)
            log_once(LogLevel::Warning, "audio:" + path,
                     "audio: " + (src.file ? *src.file : path + " (sound kit)") +
                         ": cannot be decoded (" + Mix_GetError() + "); playing silence");
        chunks_.emplace(path, chunk);  // a failure is remembered too: logged once, tried once
        return chunk;
    }

    Mix_Chunk* variant(const std::string& path, Mix_Chunk* base, double pitch, double gain) {
        auto key = std::make_tuple(path, std::lround(pitch * 1000), std::lround(gain * 1000));
        auto it = variants_.find(key);
        if (it != variants_.end()) return it->second;
        std::size_t frames =
            base->alen / (sizeof(int16_t) * static_cast<std::size_t>(device_channels_));
        std::vector<int16_t> pcm = resample_pcm16(reinterpret_cast<const int16_t*>(base->abuf),
                                                  frames, device_channels_, pitch, gain);
        if (pcm.empty()) return base;
        Uint32 bytes = static_cast<Uint32>(pcm.size() * sizeof(int16_t));
        auto* buf = static_cast<Uint8*>(SDL_malloc(bytes));
        auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
        if (!buf || !chunk) {
            SDL_free(buf);
            SDL_free(chunk);
            return base;
        }
        std::memcpy(buf, pcm.data(), bytes);
        chunk->allocated = 1;  // Mix_FreeChunk frees the buffer too
        chunk->abuf = buf;
        chunk->alen = bytes;
        chunk->volume = MIX_MAX_VOLUME;
        variants_.emplace(key, chunk);
        return chunk;
    }

    int device_channels_;
    int channels_ = 0;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::map<std::tuple<std::string, long, long>, Mix_Chunk*> variants_;
    mutable std::mutex music_mutex_;
    Mix_Music* music_ = nullptr;
    int music_serial_ = 0;
    // A made piece's WAV bytes: a music piece in pages of its own, another kit
    // sound played as music on the heap.
    struct KitPiece {
        sound::WavPages pages;
        std::string heap;
        const char* data() const { return pages.size() > 0 ? pages.data() : heap.data(); }
        std::size_t size() const { return pages.size() > 0 ? pages.size() : heap.size(); }
    };
    std::unordered_map<std::string, KitPiece> kit_music_;  // by path
    std::vector<std::string> recent_;                      // kit pieces started, oldest first
    // The kit piece asked for and not yet made (serial 0: none).
    struct Pending {
        std::string path;
        double volume_db = 0;
        bool loop = false;
        int serial = 0;
    } pending_;
    std::set<std::string> making_;  // kit pieces a worker is making
    struct Maker {
        SDL_Thread* thread = nullptr;
        std::unique_ptr<MakerJob> job;
    };
    std::vector<Maker> makers_;  // the rest joined when the service closes
};

}  // namespace

std::unique_ptr<Audio> open_mixer_audio() {
    auto silent = [](const std::string& why) -> std::unique_ptr<Audio> {
        log_once(LogLevel::Warning, "audio:device", "audio: " + why + "; sounds are silent");
        return std::make_unique<NullAudio>();
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return silent(std::string("no audio device (") + SDL_GetError() + ")");
    int decoders = Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if ((decoders & MIX_INIT_MP3) == 0)
        log_once(
            LogLevel::Warning, "audio:mp3",
            std::string("audio: no mp3 decoder (") + Mix_GetError() + "); mp3 sounds are silent");
    // 16-bit samples: the pitched copies are made in that format.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::string why = std::string("cannot open the audio device (") + Mix_GetError() + ")";
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return silent(why);
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    if (format != AUDIO_S16SYS || channels <= 0) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return silent("the audio device does not take 16-bit samples");
    }
    return std::make_unique<MixerAudio>(channels);
}

}  // namespace engine

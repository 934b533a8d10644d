// The sound kit: every effect and music piece rendered and measured (length as
// promised, audible, not clipping, centred, no click at the ends, loops without
// a seam), and the audio services playing kit sounds for paths with no file.
#include "engine/audio/sound_kit.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/mixer_audio.h"
#include "engine/audio/sound_length.h"
#include "engine/core/scene_tree.h"
#include "support/log_capture.h"

using namespace engine;
using sound::Effect;
using sound::Music;
namespace fs = std::filesystem;

namespace {

struct Measure {
    double rms = 0, peak = 0, mean = 0, max_step = 0;
};

Measure measure(const sound::Pcm& p) {
    Measure m;
    double sum = 0, sq = 0;
    for (std::size_t i = 0; i < p.samples.size(); ++i) {
        const double s = p.samples[i] / 32768.0;
        sum += s;
        sq += s * s;
        m.peak = std::max(m.peak, std::abs(s));
        if (i > 0) m.max_step = std::max(m.max_step, std::abs(s - p.samples[i - 1] / 32768.0));
    }
    const auto n = static_cast<double>(p.samples.size());
    m.rms = std::sqrt(sq / n);
    m.mean = sum / n;
    return m;
}

double db(double linear) {
    return 20 * std::log10(linear);
}

}  // namespace

TEST(SoundKit, EveryEffectIsAsLongAsPromisedAudibleUnclippedCentredAndClickFree) {
    for (int i = 0; i < static_cast<int>(Effect::Count); ++i) {
        const auto e = static_cast<Effect>(i);
        SCOPED_TRACE(i);
        const sound::Pcm p = sound::render_effect(e);
        ASSERT_FALSE(p.samples.empty());
        EXPECT_DOUBLE_EQ(p.length_s(), sound::effect_length_s(e));
        // Short: an effect never holds up play.
        EXPECT_GT(p.length_s(), 0.04);
        EXPECT_LT(p.length_s(), 1.5);
        const Measure m = measure(p);
        EXPECT_LT(db(m.peak), -3.0);  // headroom for the +10 dB callers
        EXPECT_GT(db(m.rms), -32.0);
        EXPECT_LT(std::abs(m.mean), 0.01);
        // Starts and ends at rest: no click when a voice starts or is freed.
        EXPECT_LT(std::abs(p.samples.front()), 400);
        EXPECT_LT(std::abs(p.samples.back()), 400);
    }
}

TEST(SoundKit, EveryMusicPieceLoopsWithoutASeamAndRepeatsExactly) {
    for (int i = 0; i < static_cast<int>(Music::Count); ++i) {
        const auto m = static_cast<Music>(i);
        SCOPED_TRACE(i);
        const sound::Pcm p = sound::render_music(m);
        EXPECT_DOUBLE_EQ(p.length_s(), sound::music_length_s(m));
        EXPECT_GT(p.length_s(), 30.0);  // long enough not to nag
        const Measure ms = measure(p);
        EXPECT_LT(db(ms.peak), -6.0);
        EXPECT_GT(db(ms.rms), -35.0);
        EXPECT_LT(std::abs(ms.mean), 0.005);
        // The jump from the last sample to the first is no bigger than the
        // piece's own steps: the loop has no seam to hear.
        const double seam = std::abs(p.samples.back() - p.samples.front()) / 32768.0;
        EXPECT_LE(seam, ms.max_step);
        // Quiet nowhere for long: the loop has no gap of silence either.
        const std::size_t window = sound::kRate / 4;
        for (std::size_t at = 0; at + window <= p.samples.size(); at += window) {
            double sq = 0;
            for (std::size_t k = at; k < at + window; ++k)
                sq += std::pow(p.samples[k] / 32768.0, 2);
            ASSERT_GT(db(std::sqrt(sq / window)), -45.0)
                << "silent at " << at / double(sound::kRate);
        }
        EXPECT_EQ(sound::render_music(m).samples, p.samples);
    }
    // Each place has its own piece.
    EXPECT_NE(sound::render_music(Music::Level).samples, sound::render_music(Music::Boss).samples);
}

TEST(SoundKit, TheWavBytesReadBackAtTheSameLength) {
    for (sound::KitSound s : {sound::KitSound{Effect::Save}, sound::KitSound{Music::Title}}) {
        const sound::Pcm p = sound::render(s);
        EXPECT_NEAR(sound_length_from_bytes(sound::wav_bytes(p)), sound::length_s(s), 1e-9);
    }
}

// The mixer's pieces are made in place of their own mix: the file must be the
// same, sample for sample, as the rendered piece written out.
TEST(SoundKit, EveryMusicPieceMadeInPlaceIsTheSameFileAsItsRenderedSamples) {
    for (int i = 0; i < static_cast<int>(Music::Count); ++i) {
        const auto m = static_cast<Music>(i);
        SCOPED_TRACE(i);
        const sound::WavPages made = sound::music_wav(m);
        const std::string expected = sound::wav_bytes(sound::render_music(m));
        ASSERT_EQ(made.size(), expected.size());
        EXPECT_TRUE(std::string_view(made.data(), made.size()) == expected);
    }
    sound::WavPages a = sound::music_wav(Music::Title);
    const std::string title(a.data(), a.size());
    sound::WavPages b = std::move(a);
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(std::string(b.data(), b.size()), title);
}

namespace {

class KitAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test and run: CTest runs these side by side.
        root = fs::temp_directory_path() /
               ("jiyi_sound_kit_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "audio/UI");
        set_audio(nullptr);
        audio().set_data_root(root.string());
        audio().set_sound_kit([](const std::string& path) -> std::optional<sound::KitSound> {
            if (path == "audio/UI/click.mp3" || path == "audio/UI/shipped.wav")
                return Effect::Button;
            if (path == "audio/BGM/tune.mp3") return Music::Level;
            if (path == "audio/BGM/title.mp3") return Music::Title;
            if (path == "audio/BGM/boss.mp3") return Music::Boss;
            return std::nullopt;
        });
        tree.set_current_scene(std::make_unique<Node>("scene"));
    }
    void TearDown() override {
        fs::remove_all(root);
        set_audio(nullptr);
        audio().set_sound_kit(nullptr);
        audio().set_data_root(".");
        fs::remove_all(root);
    }
    // The real service on SDL's dummy driver, with this test's folder and kit;
    // null where there is no dummy driver.
    std::unique_ptr<Audio> dummy_mixer() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::unique_ptr<Audio> mixer = open_mixer_audio();
        if (mixer->is_null()) return nullptr;
        mixer->set_data_root(root.string());
        mixer->set_sound_kit(audio().sound_kit());
        return mixer;
    }
    fs::path root;
    SceneTree tree;
};

}  // namespace

TEST_F(KitAudioTest, AKitSoundLastsItsLengthSilentlyAndAShippedFileWins) {
    LogCapture log;
    const double click = sound::effect_length_s(Effect::Button);
    EXPECT_NEAR(audio().play_sound("audio/UI/click.mp3", 0, 1, false).silent_s, click, 1e-9);
    EXPECT_NEAR(audio().play_sound("res://audio/UI/click.mp3", 0, 0.5, false).silent_s, click * 2,
                1e-9);
    EXPECT_NEAR(audio().play_music("audio/BGM/tune.mp3", 0, false).silent_s,
                sound::music_length_s(Music::Level), 1e-9);
    EXPECT_EQ(log.count("click.mp3"), 0);  // a kit sound is no missing file

    // A file put at a kit path is played instead of the kit.
    sound::Pcm half;
    half.samples.assign(sound::kRate / 2, 0);
    std::ofstream(root / "audio/UI/shipped.wav", std::ios::binary) << sound::wav_bytes(half);
    EXPECT_NEAR(audio().play_sound("audio/UI/shipped.wav", 0, 1, false).silent_s, 0.5, 1e-9);

    // A path the kit does not know stays missing, and says so.
    EXPECT_LT(audio().play_sound("audio/UI/other.mp3", 0, 1, false).silent_s, 0);
    EXPECT_EQ(log.count("other.mp3"), 1);

    // The lookup survives a change of service (the window installs the mixer).
    set_audio(nullptr);
    EXPECT_GT(audio().play_sound("audio/UI/click.mp3", 0, 1, false).silent_s, 0);
}

TEST_F(KitAudioTest, AOneShotKitSoundFinishesWhenItsSoundWouldEnd) {
    auto* p = tree.current_scene()->add_new_child<AudioPlayer>("sound");
    p->stream = "audio/UI/click.mp3";
    int finished = 0;
    p->finished.connect([&finished] { ++finished; });
    p->play();
    const int frames = static_cast<int>(std::ceil(sound::effect_length_s(Effect::Button) * 60));
    tree.advance_frames(frames - 1);
    EXPECT_EQ(finished, 0);
    tree.advance_frames(2);
    EXPECT_EQ(finished, 1);
}

// The real service on SDL's dummy driver: kit sounds and music are decoded and play.
TEST_F(KitAudioTest, TheMixerPlaysKitSoundsAndMusic) {
    LogCapture log;
    std::unique_ptr<Audio> mixer = dummy_mixer();
    if (!mixer) GTEST_SKIP() << "no dummy audio driver";

    for (double pitch : {1.0, 0.7}) {
        PlayResult r = mixer->play_sound("audio/UI/click.mp3", 10, pitch, false);
        ASSERT_GT(r.voice, 0);
        EXPECT_TRUE(mixer->is_playing(r.voice));
    }
    PlayResult music = mixer->play_music("audio/BGM/tune.mp3", -4, true);
    ASSERT_GT(music.voice, 0);
    EXPECT_TRUE(mixer->is_music_playing(music.voice));
    // Again: the piece is made once and replayed from its kept bytes.
    PlayResult again = mixer->play_music("audio/BGM/tune.mp3", -4, true);
    EXPECT_TRUE(mixer->is_music_playing(again.voice));
    mixer->stop_music(again.voice);
    EXPECT_EQ(log.count("sound kit"), 0);
}

// Only the latest pieces are kept; one dropped is made again when it comes back,
// and every piece, kept or made again, really plays.
TEST_F(KitAudioTest, TheMixerMakesAgainAPieceItDroppedAndPlaysIt) {
    LogCapture log;
    std::unique_ptr<Audio> mixer = dummy_mixer();
    if (!mixer) GTEST_SKIP() << "no dummy audio driver";
    for (const char* path : {"audio/BGM/tune.mp3", "audio/BGM/title.mp3", "audio/BGM/boss.mp3",
                             "audio/BGM/tune.mp3", "audio/BGM/boss.mp3", "audio/BGM/title.mp3"}) {
        SCOPED_TRACE(path);
        PlayResult r = mixer->play_music(path, -4, true);
        ASSERT_GT(r.voice, 0);
        // Made on a worker: wait until the mixer itself plays it.
        for (int i = 0; i < 1000 && !Mix_PlayingMusic(); ++i) SDL_Delay(10);
        EXPECT_TRUE(Mix_PlayingMusic());
        EXPECT_TRUE(mixer->is_music_playing(r.voice));
        mixer->stop_music(r.voice);
        EXPECT_FALSE(Mix_PlayingMusic());
    }
    EXPECT_EQ(log.count("sound kit"), 0);
}

// Sound: file lengths, the null service's silent plays, the sound player node and
// the SDL_mixer service on SDL's dummy driver.
#include "engine/audio/audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/audio/mixer_audio.h"
#include "engine/audio/sound_length.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "support/log_capture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Appends the value low byte first, the order RIFF and Ogg headers use, whatever the host's byte
// order: 8000 (0x1F40) becomes 40 1F 00 00.
void put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}

// Mono 16-bit PCM at 8 kHz.
std::string wav_bytes(double seconds) {
    // The cast drops any part of a frame, so 0.5 s gives 4000 frames and 8000 bytes of data.
    auto frames = static_cast<uint32_t>(seconds * 8000);
    std::string s = "RIFF";
    // RIFF counts what follows its first 8 bytes: 4 for "WAVE", 24 for the fmt chunk, 8 for the
    // data chunk's header, then the samples.
    put32(s, 36 + frames * 2);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);
    put16(s, 1);
    put32(s, 8000);
    put32(s, 16000);
    put16(s, 2);
    put16(s, 16);
    s += "data";
    put32(s, frames * 2);
    // The mask keeps the ramp between 0 and 16383, so it never goes negative: frame 54 holds 16200
    // and frame 55 wraps to 116.
    for (uint32_t i = 0; i < frames; ++i) put16(s, static_cast<uint16_t>((i * 300) & 0x3FFF));
    return s;
}

// MPEG-1 layer III, 128 kbps, 44.1 kHz: 417-byte frames of 1152 samples, after an ID3 tag.
std::string mp3_bytes(int frames) {
    std::string s = "ID3";
    // The explicit length keeps the zero bytes; as a plain C string the literal would end after
    // its first byte.
    s += std::string("\x03\x00\x00\x00\x00\x00\x0A", 7);  // 10 bytes of tag body
    s += std::string(10, '\0');
    for (int f = 0; f < frames; ++f) {
        // 144 * 128000 / 44100 is 417.96, and a frame without padding rounds that down to 417
        // bytes.
        std::string frame(417, '\0');
        frame[0] = '\xFF';
        frame[1] = '\xFB';
        frame[2] = '\x90';
        s += frame;
    }
    // A 128-byte ID3v1 tag closes the file. It is not audio, so a length that counted it would
    // miss the expected value.
    return s + "TAG" + std::string(125, ' ');
}

// Builds a page with a single segment, whose size must fit one byte and stay below 255, since 255
// means the packet goes on. Sequence number and checksum stay 0 on each page, which suits a header
// reader but not a decoder that verifies them.
std::string ogg_page(uint64_t granule, const std::string& body) {
    std::string s = "OggS";
    s.push_back('\0');
    s.push_back('\0');
    put32(s, static_cast<uint32_t>(granule));
    put32(s, static_cast<uint32_t>(granule >> 32));
    put32(s, 1);
    put32(s, 0);
    put32(s, 0);
    s.push_back('\x01');
    s.push_back(static_cast<char>(body.size()));
    return s + body;
}

// The first page carries the sample rate and the last one the final sample position, so the length
// is their quotient: 44100 / 22050 is 2 s. The identification packet stops after the rate.
std::string ogg_vorbis_bytes(uint32_t rate, uint64_t last_granule) {
    std::string id = "\x01vorbis";
    put32(id, 0);
    id.push_back('\x02');
    put32(id, rate);
    return ogg_page(0, id) + ogg_page(last_granule, "audio");
}

// A data root with a few sounds; the null service reads from it.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Naming the folder after the running test keeps tests from sharing files.
        root = fs::path(::testing::TempDir()) /
               ("jiyi_audio_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root / "audio/UI");
        write("audio/UI/half.wav", wav_bytes(0.5));
        write("audio/UI/long.wav", wav_bytes(10.0));
        write("audio/UI/broken.mp3", "not a sound at all");
        // The root belongs to the service that audio() returns, so the null service has to be put
        // back before its root is set.
        set_audio(nullptr);
        audio().set_data_root(root.string());
        tree.set_current_scene(std::make_unique<Node>("scene"));
    }
    void TearDown() override {
        set_audio(nullptr);
        audio().set_data_root(".");
        fs::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // sound is played. The folder must already exist.
    void write(const std::string& rel, const std::string& bytes) {
        std::ofstream(root / rel, std::ios::binary) << bytes;
    }
    // The lambda keeps the pointer, so the counter must live as long as the player can still emit
    // finished.
    AudioPlayer* player(const std::string& stream, int* finished) {
        auto* p = tree.current_scene()->add_new_child<AudioPlayer>("sound");
        p->stream = stream;
        p->finished.connect([finished] { ++*finished; });
        return p;
    }

    fs::path root;
    SceneTree tree;
};

}  // namespace

TEST(SoundLength, ReadsWavMp3AndOggHeadersAndRejectsTheRest) {
    struct Case {
        std::string name, bytes;
        double seconds;
    };
    // The truncated wav keeps its 44-byte header and 8000 of the 16000 bytes it declares, so the
    // bytes present decide: 4000 frames, 0.5 s. Cut at 36 bytes, it ends before the data chunk and
    // gives -1, the answer for anything unreadable.
    const Case cases[] = {
        {"wav", wav_bytes(1.25), 1.25},
        {"truncated wav", wav_bytes(1.0).substr(0, 44 + 8000), 0.5},
        {"mp3", mp3_bytes(10), 10 * 1152 / 44100.0},
        {"ogg", ogg_vorbis_bytes(22050, 44100), 2.0},
        {"text", "hello, not audio", -1},
        {"wav without data", wav_bytes(1.0).substr(0, 36), -1},
        {"empty", "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(sound_length_from_bytes(c.bytes), c.seconds, 1e-9);
    }
}

TEST_F(AudioTest, SilentSoundsStillFinishAfterTheirLengthInRealTime) {
    struct Case {
        double pitch, time_scale;
        int frames;  // the 60 Hz frame in which it ends
    };
    // Half a second is 30 frames at 60 Hz. Pitch 0.5 doubles that to 60, while a time scale of
    // 0.25 leaves it at 30 because sounds run on real time.
    const Case cases[] = {{1.0, 1.0, 30}, {0.5, 1.0, 60}, {1.0, 0.25, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitch);
        tree.set_time_scale(c.time_scale);
        int finished = 0;
        AudioPlayer* p = player("audio/UI/half.wav", &finished);
        p->pitch_scale = c.pitch;
        p->play();
        EXPECT_TRUE(p->is_playing());
        // Stopping one frame short and then stepping once pins the exact frame of the end.
        tree.advance_frames(c.frames - 1);
        EXPECT_EQ(finished, 0);
        tree.advance_frames(1);
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(p->is_playing());
        // Freeing is deferred, so a further frame removes the player before its counter goes out
        // of scope.
        p->queue_free();
        tree.advance_frames(1);
    }
}

TEST_F(AudioTest, MissingOrRefusedFilesFinishOnTheNextFrameAndAreLoggedOnce) {
    LogCapture log;
    for (const char* stream : {"audio/UI/missing.mp3", "../outside.wav", "audio/UI/broken.mp3"}) {
        SCOPED_TRACE(stream);
        int finished = 0;
        AudioPlayer* p = player(stream, &finished);
        for (int round = 0; round < 2; ++round) {
            p->play();
            // The count has not moved yet: even a failed play reports its end from the next frame,
            // never from inside play().
            EXPECT_EQ(finished, round);
            tree.advance_frames(1);
            EXPECT_EQ(finished, round + 1);
        }
    }
    EXPECT_EQ(log.count("missing.mp3"), 1);
    EXPECT_EQ(log.count("outside.wav"), 1);
    // Only two lines are logged in all, so this text shares a line with one of the file names.
    EXPECT_EQ(log.count("climbs out"), 1);
    EXPECT_EQ(log.lines.size(), 2u);  // a file it cannot read the length of is no error
}

TEST_F(AudioTest, StoppedSoundsDoNotFinishAndOneShotsFreeThemselves) {
    int stopped_finished = 0;
    AudioPlayer* stopped = player("audio/UI/half.wav", &stopped_finished);
    stopped->play();
    tree.advance_frames(10);
    stopped->stop();
    // Ten frames played plus these 60 go well past frame 30, where the sound would have ended.
    tree.advance_frames(60);
    EXPECT_EQ(stopped_finished, 0);

    auto one_shot = std::make_unique<AudioPlayer>("click");
    one_shot->stream = "audio/UI/half.wav";
    one_shot->autoplay = true;
    one_shot->free_when_finished = true;
    int finished = 0;
    // Autoplay starts the sound without a call to play(), so stream, flags and this connection are
    // all in place before add_child.
    one_shot->finished.connect([&] { ++finished; });
    NodeRef<Node> ref(tree.current_scene()->add_child(std::move(one_shot)));
    tree.advance_frames(31);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(ref);

    int looped_finished = 0;
    AudioPlayer* looped = player("audio/UI/half.wav", &looped_finished);
    looped->loop = true;
    looped->play();
    // 120 frames are 2 s, four times the length of the file.
    tree.advance_frames(120);
    EXPECT_EQ(looped_finished, 0);
    EXPECT_TRUE(looped->is_playing());
}

TEST(Resample, LowerPitchStretchesAndGainClips) {
    const int16_t mono[4] = {0, 1000, 2000, 30000};
    // Each output step moves half an input frame, and odd outputs average their neighbours: (2000
    // + 30000) / 2 is 16000. The last one has no right neighbour and repeats 30000.
    auto low = resample_pcm16(mono, 4, 1, 0.5, 1.0);
    EXPECT_EQ(low, (std::vector<int16_t>{0, 500, 1000, 1500, 2000, 16000, 30000, 30000}));
    // 30000 * 2 is 60000, which is held at 32767 instead of wrapping to a negative sample.
    auto loud = resample_pcm16(mono, 4, 1, 1.0, 2.0);
    EXPECT_EQ(loud, (std::vector<int16_t>{0, 2000, 4000, 32767}));
    const int16_t stereo[4] = {100, -100, 300, -300};
    // The second argument counts frames, not values. Left and right are interpolated apart: 100
    // and 300 give 200, -100 and -300 give -200.
    EXPECT_EQ(resample_pcm16(stereo, 2, 2, 0.5, 1.0),
              (std::vector<int16_t>{100, -100, 200, -200, 300, -300, 300, -300}));
}

// The real service, on SDL's dummy driver (no sound card, no speaker).
TEST_F(AudioTest, MixerServicePlaysStopsAndNamesBadFilesOnce) {
    LogCapture log;
    // SDL reads this variable when audio is initialised, so it must be set before the service
    // opens.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<Audio> mixer = open_mixer_audio();
    if (mixer->is_null()) GTEST_SKIP() << "no dummy audio driver";
    // The fixture gave its root to the null service; this one needs its own.
    mixer->set_data_root(root.string());

    // The 10 s file is used so that a voice found silent was stopped and did not simply run out.
    PlayResult r = mixer->play_sound("audio/UI/long.wav", -5, 0.7, false);
    ASSERT_GT(r.voice, 0);
    EXPECT_TRUE(mixer->is_playing(r.voice));
    PlayResult loud = mixer->play_sound("audio/UI/long.wav", 10, 1.0, false);
    ASSERT_GT(loud.voice, 0);
    mixer->stop(r.voice);
    EXPECT_FALSE(mixer->is_playing(r.voice));
    EXPECT_TRUE(mixer->is_playing(loud.voice));
    mixer->stop(r.voice);  // stopping twice is harmless and touches no other sound
    EXPECT_TRUE(mixer->is_playing(loud.voice));

    // Voice 0 means nothing was started. Unlike the null service, this one does log the file it
    // cannot decode, once over both rounds.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(mixer->play_sound("audio/UI/missing.wav", 0, 1, false).voice, 0);
        EXPECT_EQ(mixer->play_sound("audio/UI/broken.mp3", 0, 1, false).voice, 0);
    }
    EXPECT_EQ(log.count("missing.wav"), 1);
    EXPECT_EQ(log.count("broken.mp3"), 1);

    PlayResult music = mixer->play_music("audio/UI/long.wav", 0, true);
    EXPECT_GT(music.voice, 0);
    EXPECT_TRUE(mixer->is_music_playing(music.voice));
    mixer->stop_music(music.voice);
    EXPECT_FALSE(mixer->is_music_playing(music.voice));
}

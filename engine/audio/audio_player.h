// AudioPlayer: a node that plays one sound file from the data root.
//
// What a caller must know:
// - `finished` fires when the sound ends by itself, also when nothing could be
//   heard (missing file, no device, headless): then after as long as the file
//   lasts (at that pitch) when its header tells, else on the next frame. So code
//   waiting for a sound always goes on. stop() and leaving the tree end the sound
//   without `finished`. A looping sound never finishes.
// - Times are real time, like the sound itself: the game's time scale does not
//   stretch them (headless runs count their fixed frames as real time).
// - autoplay starts it when it enters the tree; free_when_finished frees the node
//   at the end of the frame in which it finished (one-shot sounds).
// - as_music streams the file as the one music track (long pieces); starting
//   other music replaces it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "engine/core/signal.h"

namespace engine {

class AudioPlayer : public Node {
public:
    explicit AudioPlayer(std::string name = {});
    ~AudioPlayer() override;
    std::string kind() const override { return "AudioPlayer"; }

    std::string stream;  // resource path, e.g. "audio/UI/btn_anxia.mp3"
    double volume_db = 0.0;
    double pitch_scale = 1.0;
    bool autoplay = false;
    bool loop = false;
    bool free_when_finished = false;
    bool as_music = false;

    // Starts from the beginning (a sound already playing is cut off without
    // `finished`). Outside the tree it starts when the node enters it.
    void play();
    void stop();
    bool is_playing() const { return playing_; }
    // Changes the volume of the sound playing now as well.
    void set_volume_db(double db);

    Signal<> finished;

    void enter_tree() override;
    void exit_tree() override;
    void process(double delta_s) override;
    void bind_properties(PropertyList& list) override;

private:
    void start();
    void halt();
    void finish();

    bool playing_ = false;
    bool wants_play_ = false;
    int voice_ = 0;
    bool voice_is_music_ = false;
    uint64_t started_frame_ = 0;
    bool until_next_frame_ = false;  // silent, length unknown
    std::shared_ptr<SceneTreeTimer> timer_;
    ScopedConnection timer_conn_;
};

// An AudioPlayer for music: streamed, looping unless told otherwise.
class MusicPlayer : public AudioPlayer {
public:
    explicit MusicPlayer(std::string name = {}) : AudioPlayer(std::move(name)) {
        as_music = true;
        loop = true;
    }
    std::string kind() const override { return "MusicPlayer"; }
};

}  // namespace engine

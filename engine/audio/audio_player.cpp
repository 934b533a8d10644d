/*
 * Turns one play request on the audio service into a state that ends in `finished`. start() asks
 * for a voice, which process() polls until it stops; a silent play that does not loop is ended by
 * a timer, or on the next frame when its length is unknown. Both routes meet in finish(), which
 * emits, while halt() ends a sound without the signal for stop(), restarts and leaving the tree.
 */
#include "engine/audio/audio_player.h"

#include "engine/audio/audio.h"

namespace engine {

AudioPlayer::AudioPlayer(std::string name) : Node(std::move(name)) {}

AudioPlayer::~AudioPlayer() {
    halt();
}

void AudioPlayer::play() {
    if (!is_inside_tree()) {
        // start() needs the tree for its frame count and timer, so the request waits for
        // enter_tree(); stop() withdraws it.
        wants_play_ = true;
        return;
    }
    halt();
    start();
}

void AudioPlayer::stop() {
    wants_play_ = false;
    halt();
}

void AudioPlayer::set_volume_db(double db) {
    volume_db = db;
    if (voice_ == 0) return;
    if (voice_is_music_)
        audio().set_music_volume_db(voice_, db);
    else
        audio().set_volume_db(voice_, db);
}

void AudioPlayer::start() {
    wants_play_ = false;
    Audio& a = audio();
    PlayResult r = as_music ? a.play_music(stream, volume_db, loop)
                            : a.play_sound(stream, volume_db, pitch_scale, loop);
    playing_ = true;
    voice_ = r.voice;
    // as_music is public and may change during play; this copy keeps later calls on the side that
    // issued the voice.
    voice_is_music_ = as_music;
    started_frame_ = tree()->frame();
    until_next_frame_ = false;
    if (voice_ == 0 && !loop) {
        if (r.silent_s > 0) {
            // Real time, as a sound would take.
            timer_ = tree()->create_timer(r.silent_s, true);
            timer_conn_ = timer_->timeout.connect(life(), [this] { finish(); });
        } else {
            until_next_frame_ = true;
        }
    }
    set_process(true);
}

void AudioPlayer::halt() {
    if (voice_ != 0) {
        if (voice_is_music_)
            audio().stop_music(voice_);
        else
            audio().stop(voice_);
    }
    voice_ = 0;
    playing_ = false;
    until_next_frame_ = false;
    // Without this, the timer of a cut-off sound could end the one started after it.
    timer_conn_.disconnect();
    timer_.reset();
}

void AudioPlayer::finish() {
    // State is cleared before the signal, so a handler may call play() again; the playing_ test
    // below then keeps the node from being freed.
    voice_ = 0;
    playing_ = false;
    until_next_frame_ = false;
    timer_conn_.disconnect();
    timer_.reset();
    set_process(false);
    NodeRef<AudioPlayer> self(this);
    finished.emit();
    if (self && free_when_finished && !playing_) queue_free();
}

void AudioPlayer::process(double /*delta_s*/) {
    if (!playing_) {
        set_process(false);
        return;
    }
    if (until_next_frame_) {
        if (tree()->frame() > started_frame_) finish();
        return;
    }
    if (voice_ == 0) return;  // silent: the timer ends it (or it loops)
    bool still = voice_is_music_ ? audio().is_music_playing(voice_) : audio().is_playing(voice_);
    if (!still) finish();
}

void AudioPlayer::enter_tree() {
    if (autoplay || wants_play_) {
        halt();
        start();
    }
}

void AudioPlayer::exit_tree() {
    wants_play_ = false;
    halt();
}

void AudioPlayer::bind_properties(PropertyList& list) {
    Node::bind_properties(list);
    list.add("stream", &stream);
    list.add("pitch_scale", &pitch_scale);
    list.add("autoplay", &autoplay);
    list.add("loop", &loop);
    list.add(
        "volume_db", [this] { return Value(volume_db); },
        [this](const Value& v) {
            if (!v.is_number()) return false;
            set_volume_db(v.as_real());
            return true;
        });
}

}  // namespace engine

// dialog_next: the one-shot sound, scene "audio/UI/dialog_next". Any code
// instances it, may set `stream` (an mp3 under audio/), `volume_db` and
// `pitch_scale`, and adds it to the running scene (or to itself); it plays the
// moment it is added and frees itself when the sound has finished. Left as it
// comes, it plays the dialogue box's next-line click. Writes nothing.
//
// Several may play at once; none is stopped or reused. A scene change cuts it
// off with its parent. Without a sound device it stays silent for as long as
// the sound would last, then frees itself all the same.
#pragma once

#include <string>

#include "engine/audio/audio_player.h"

namespace game {

class dialog_next : public engine::AudioPlayer {
public:
    static constexpr const char* scene_path = "audio/UI/dialog_next";
    static constexpr const char* default_stream = "audio/UI/dialog_next.mp3";

    dialog_next() : AudioPlayer("dialog_next") {
        stream = default_stream;
        autoplay = true;
        free_when_finished = true;
    }
    std::string kind() const override { return "dialog_next"; }
};

}  // namespace game

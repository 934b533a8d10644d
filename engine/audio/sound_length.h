// How long a sound file plays, read from its headers without decoding it:
// WAV (its data size and byte rate), Ogg Vorbis and Opus (the last page's
// granule position), MP3 (the frames counted). Lets the null audio service keep
// a sound's silence as long as the sound, so headless runs wait as windows do.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Seconds at pitch 1, or a negative number when the file is missing, of another
// kind or malformed.
double sound_length_s(const std::string& file);
double sound_length_from_bytes(std::string_view bytes);

}  // namespace engine

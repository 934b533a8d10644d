// The SDL_mixer sound service: sounds decoded into chunks (kept for reuse,
// pitched and boosted copies kept beside them), music streamed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace engine {

// Opens the audio device. On failure (no device, no driver) it logs once and
// returns a NullAudio, so the game goes on silent. Install it with set_audio().
std::unique_ptr<Audio> open_mixer_audio();

// A lower or higher copy of 16-bit interleaved samples: resampled by `pitch`
// (0.5 plays an octave lower and twice as long) with a gain, clipped to 16 bits.
std::vector<int16_t> resample_pcm16(const int16_t* samples, std::size_t frames, int channels,
                                    double pitch, double gain);

}  // namespace engine

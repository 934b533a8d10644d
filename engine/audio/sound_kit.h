// Sound kit: sounds made in code for every sound the game has no file for, the
// way the art kit draws its pictures. Short effects come from a recipe per kind
// of sound; music pieces are calm pentatonic loops.
//
// What a caller must know:
// - Everything is mono 16-bit at kRate and the same on every run (the noise has
//   a fixed seed), so lengths are known without rendering: effect_length_s() and
//   music_length_s() match what render_*() returns, sample for sample.
// - A music piece loops without a seam: notes that ring past its end are folded
//   onto its start, so the last sample leads into the first.
// - The audio service asks the installed kit lookup (set_sound_kit in audio.h)
//   which kit sound stands for a path whose file is missing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/io/mapping.h"

namespace engine::sound {

inline constexpr int kRate = 44100;

enum class Effect {
    Button,
    Panel,
    Tab,
    Dialogue,
    Notice,
    Step,
    Blocked,
    Hit,
    Hurt,
    Death,
    Door,
    Key,
    Chest,
    Pickup,
    PowerUp,
    Heal,
    Plate,
    Switch,
    Flash,
    Break,
    Bow,
    BowHitMonster,
    BowHitMechanism,
    BossCharge,
    BossCast,
    BossStone,
    Lightning,
    Teleport,
    Save,
    Reward,
    Complete,
    PageTurn,
    Count
};

enum class Music { Title, Opening, Level, Boss, OtherWorld, Count };

using KitSound = std::variant<Effect, Music>;

struct Pcm {
    int rate = kRate;
    std::vector<int16_t> samples;  // mono
    double length_s() const { return static_cast<double>(samples.size()) / rate; }
};

double effect_length_s(Effect e);
double music_length_s(Music m);
double length_s(const KitSound& s);

Pcm render_effect(Effect e);
Pcm render_music(Music m);
Pcm render(const KitSound& s);

// A WAV file (16-bit PCM) holding the samples, as a loader reads from memory.
std::string wav_bytes(const Pcm& pcm);

// A music piece as a WAV file in pages of its own: the same bytes as
// wav_bytes(render_music(m)), made with half the memory (the mix becomes the
// file's samples in place), and given back to the system whole when dropped.
// Empty when the memory could not be had.
class WavPages {
public:
    const char* data() const { return static_cast<const char*>(pages_.data()); }
    std::size_t size() const { return pages_ ? size_ : 0; }

private:
    friend WavPages music_wav(Music m);
    Mapping pages_;
    std::size_t size_ = 0;
};

WavPages music_wav(Music m);

}  // namespace engine::sound

/*
 * Synthesises sounds from tables of numbers: effects as short lists of voices, music as tunes
 * played bar by bar with a seeded generator choosing the melody. Both are summed by add_voice()
 * into a floating-point mix, which scale_to_peak() and to_sample() turn into 16-bit samples, so
 * gains count only relative to the rest of the same sound. wav_bytes() puts rendered samples
 * behind a WAV header, while music_wav() builds a piece and its header in a single block of pages.
 * Lengths come from the same tables and the same rounding as the mixes, so they can be asked for
 * without rendering.
 */
#include "engine/audio/sound_kit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine::sound {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEffectPeak = 0.5;  // leaves room for the +10 dB a few callers ask for
constexpr double kMusicPeak = 0.4;   // under the effects
// Length of the closing ramp in envelope(); the voice's own decay has usually not reached zero by
// then.
constexpr double kEdgeFade_s = 0.004;

enum class Wave { Sine, Triangle, Pulse, Noise };

// One sounding part of an effect: a tone (or noise) gliding from f0 to f1.
struct Voice {
    // The recipes and mix_tune() fill these fields by position, so changing their order changes
    // the meaning of the tables.
    Wave wave = Wave::Sine;
    double start_s = 0;
    double dur_s = 0.1;
    double f0 = 440;
    double f1 = 440;  // end of an exponential glide; for noise, the low-pass corner
    double gain = 1.0;
    double attack_s = 0.003;
    double decay = 8.0;  // per second, exponential after the attack
};

// Phase counts cycles, not radians, and only its fraction matters. The triangle starts at -1 and
// reaches 1 at half a cycle; the attack, which starts from zero, hides that first jump.
double wave_at(Wave w, double phase) {
    const double x = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(2 * kPi * x);
        case Wave::Triangle:
            return x < 0.5 ? 4 * x - 1 : 3 - 4 * x;
        case Wave::Pulse:  // a soft square: odd partials only, no aliasing buzz
            return (std::sin(2 * kPi * x) + std::sin(6 * kPi * x) / 3 +
                    std::sin(10 * kPi * x) / 5) *
                   0.8;
        // Noise has no phase; add_voice() makes it from random numbers and does not come here for
        // it.
        case Wave::Noise:
            return 0;
    }
    return 0;
}

// Rounds up, so that a sound's last part of a frame is kept. The small subtraction absorbs
// rounding error: a product of 4410.0000000001 gives 4410 frames, not 4411.
std::size_t frames_for(double seconds) {
    return static_cast<std::size_t>(std::ceil(seconds * kRate - 1e-9));
}

// A straight rise to 1 over the attack, an exponential fall, then the closing ramp on top. The 1
// ms floor keeps a zero attack from dividing by zero. For a 0.07 s voice with attack 0.002 and
// decay 30, at t = 0.068 the fall has reached about 0.14 and the ramp halves it to about 0.07.
double envelope(const Voice& v, double t) {
    const double attack = std::max(v.attack_s, 0.001);
    double e = t < attack ? t / attack : std::exp(-(t - attack) * v.decay);
    const double left = v.dur_s - t;
    if (left < kEdgeFade_s) e *= std::max(0.0, left / kEdgeFade_s);  // ends at zero: no click
    return e;
}

// Adds one voice into `out`, wrapping around its end when `wrap` (music loops).
template <class Sample>
void add_voice(Sample* out, std::size_t n, const Voice& v, uint32_t seed, bool wrap) {
    const std::size_t begin = static_cast<std::size_t>(std::lround(v.start_s * kRate));
    const std::size_t len = frames_for(v.dur_s);
    double phase = 0;
    // Successive seeds are spread over 32 bits, so neighbouring noise voices do not begin with
    // similar runs. Unsigned overflow wraps by definition, which the generator relies on. Tones
    // draw nothing from it: their samples come from the phase alone.
    uint32_t rng = seed * 2654435761u + 12345u;
    double lp = 0, dc = 0, prev = 0;
    // Coefficient of a one-pole low-pass with its corner at f1; f0 is not used for noise. A corner
    // at a hundredth of the sample rate gives about 0.06 (dull), one at a tenth gives about 0.47
    // (bright).
    const double lp_a = v.wave == Wave::Noise ? 1 - std::exp(-2 * kPi * v.f1 / kRate) : 0;
    // A glide moves by equal ratios, not equal steps: 880 to 659.25 Hz passes about 762 Hz
    // halfway. It divides by f0, so a gliding tone needs f0 above zero. The exact comparison works
    // because steady voices are given the same value twice.
    const bool steady = v.f0 == v.f1;
    for (std::size_t i = 0; i < len; ++i) {
        std::size_t at = begin + i;
        // Without wrapping, the tail is dropped. Even an effect's own voices can run one frame
        // over, since start and length are rounded apart: 10.5 and 20.1 frames become 11 + 21 =
        // 32, while their sum of 30.6 gives a mix of 31. With wrapping, n must not be zero.
        if (at >= n) {
            if (!wrap) break;
            at %= n;
        }
        const double t = static_cast<double>(i) / kRate;
        double s;
        if (v.wave == Wave::Noise) {
            rng = rng * 1664525u + 1013904223u;
            // Keeps the upper 24 bits, since the low bits of such a generator repeat after short
            // periods. The result runs from -1 up to just under 1.
            const double white = static_cast<double>(rng >> 8) / 8388608.0 - 1.0;
            lp += lp_a * (white - lp);
            // a gentle DC blocker keeps the coloured noise centred
            dc = lp - prev + 0.995 * dc;
            prev = lp;
            s = dc * 2.0;
        } else {
            // A steady pitch skips the glide: pow(1, x) is 1, so the samples are the same.
            const double f =
                steady ? v.f0 : v.f0 * std::pow(v.f1 / v.f0, std::min(1.0, t / v.dur_s));
            s = wave_at(v.wave, phase);
            // Phase is accumulated step by step rather than computed as frequency times time, so a
            // changing pitch bends the wave without jumps.
            phase += f / kRate;
        }
        out[at] += static_cast<Sample>(s * v.gain * envelope(v, t));
    }
}

// What turns the mix into 16-bit samples with the loudest at `peak`.
template <class Sample>
double scale_to_peak(const Sample* mix, std::size_t n, double peak) {
    double most = 0;
    for (std::size_t i = 0; i < n; ++i)
        most = std::max(most, std::abs(static_cast<double>(mix[i])));
    // An empty or silent mix gives 0 instead of a division by zero. With a loudest value of 1.6
    // and a peak of 0.4 the scale is 0.25, and that sample becomes 13107.
    return most > 0 ? peak / most : 0;
}

// There is no clamp here: the scale must come from scale_to_peak() over the same mix with a peak
// of at most 1, or the value may not fit in 16 bits.
template <class Sample>
int16_t to_sample(Sample s, double scale) {
    return static_cast<int16_t>(std::lround(s * scale * 32767.0));
}

// The mix and the samples exist side by side while this runs; music_wav() converts in place to
// avoid that.
template <class Sample>
Pcm to_pcm(const std::vector<Sample>& mix, double peak) {
    const double scale = scale_to_peak(mix.data(), mix.size(), peak);
    Pcm pcm;
    pcm.samples.resize(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) pcm.samples[i] = to_sample(mix[i], scale);
    return pcm;
}

// ---- effects ------------------------------------------------------------------

// Pentatonic notes the chimes are made of.
constexpr double C4 = 261.63, E4 = 329.63, G4 = 392.00, A4 = 440.00;
constexpr double C5 = 523.25, D5 = 587.33, E5 = 659.25, G5 = 783.99, A5 = 880.00;
constexpr double C6 = 1046.50, D6 = 1174.66, E6 = 1318.51, G6 = 1567.98;

// Columns follow Voice: wave, start, length, f0, f1, gain, attack, decay. For noise f0 stays 0 and
// f1 is the filter corner. Changing a start or length can also change what effect_length_s()
// reports, and raising one gain makes the other voices quieter, because the whole mix is scaled to
// one peak.
std::vector<Voice> recipe(Effect e) {
    using W = Wave;
    switch (e) {
        case Effect::Button:
            return {{W::Sine, 0, 0.07, A5, E5, 1.0, 0.002, 30},
                    {W::Triangle, 0, 0.03, A5 * 2, A5 * 2, 0.25, 0.001, 60}};
        case Effect::Panel:
            return {{W::Noise, 0, 0.2, 0, 2500, 0.5, 0.06, 10},
                    {W::Sine, 0.02, 0.18, C5, G5, 0.6, 0.02, 12}};
        case Effect::Tab:
            return {{W::Triangle, 0, 0.05, E6, E6, 0.7, 0.001, 50},
                    {W::Triangle, 0.045, 0.06, G6, G6, 0.6, 0.001, 45}};
        case Effect::Dialogue:
            return {{W::Triangle, 0, 0.09, G5, G5, 1.0, 0.002, 30},
                    {W::Sine, 0, 0.09, G5 * 2, G5 * 2, 0.2, 0.002, 40}};
        case Effect::Notice:
            return {{W::Sine, 0, 0.11, E5, E5, 1.0, 0.003, 18},
                    {W::Sine, 0.1, 0.14, C5, C5, 1.0, 0.003, 16}};
        case Effect::Step:
            return {{W::Sine, 0, 0.08, 150, 90, 1.0, 0.002, 30},
                    {W::Noise, 0, 0.05, 0, 900, 0.35, 0.001, 50}};
        case Effect::Blocked:
            return {{W::Pulse, 0, 0.13, 190, 120, 0.8, 0.002, 22},
                    {W::Noise, 0, 0.06, 0, 700, 0.5, 0.001, 45}};
        case Effect::Hit:
            return {{W::Noise, 0, 0.14, 0, 3000, 1.0, 0.001, 25},
                    {W::Sine, 0, 0.12, 240, 110, 0.8, 0.001, 20}};
        case Effect::Hurt:
            return {{W::Triangle, 0, 0.24, A4, 210, 1.0, 0.004, 9},
                    {W::Noise, 0, 0.07, 0, 1800, 0.5, 0.001, 40}};
        case Effect::Death:
            // Notes start 0.24 s apart but last 0.30 s, so each runs into the next. The last one
            // has a copy an octave below, and the sound ends at 0.72 + 0.60 = 1.32 s.
            return {{W::Triangle, 0.00, 0.30, C5, C5, 0.8, 0.01, 5},
                    {W::Triangle, 0.24, 0.30, A4, A4, 0.8, 0.01, 5},
                    {W::Triangle, 0.48, 0.30, G4, G4, 0.8, 0.01, 5},
                    {W::Triangle, 0.72, 0.60, E4, E4, 0.8, 0.01, 3},
                    {W::Sine, 0.72, 0.60, E4 / 2, E4 / 2, 0.6, 0.05, 3}};
        case Effect::Door:
            return {{W::Triangle, 0, 0.36, 110, 165, 0.6, 0.05, 4},
                    {W::Noise, 0, 0.32, 0, 600, 0.4, 0.05, 6},
                    {W::Sine, 0.26, 0.36, G5, G5, 0.6, 0.003, 9}};
        case Effect::Key:
            return {{W::Sine, 0.00, 0.20, E6, E6, 0.8, 0.002, 14},
                    {W::Sine, 0.06, 0.20, G6, G6, 0.8, 0.002, 14},
                    {W::Sine, 0.12, 0.26, C6 * 2, C6 * 2, 0.6, 0.002, 12}};
        case Effect::Chest:
            return {{W::Noise, 0, 0.08, 0, 800, 0.6, 0.001, 30},
                    {W::Sine, 0, 0.10, 170, 120, 0.8, 0.001, 25},
                    {W::Sine, 0.10, 0.25, C5, C5, 0.6, 0.003, 10},
                    {W::Sine, 0.17, 0.25, E5, E5, 0.6, 0.003, 10},
                    {W::Sine, 0.24, 0.25, G5, G5, 0.6, 0.003, 10},
                    {W::Sine, 0.31, 0.40, C6, C6, 0.6, 0.003, 7}};
        case Effect::Pickup:
            return {{W::Sine, 0, 0.09, G5, G5, 0.9, 0.002, 20},
                    {W::Sine, 0.07, 0.14, C6, C6, 0.9, 0.002, 16}};
        case Effect::PowerUp:
            return {{W::Sine, 0, 0.32, G4, C6, 0.8, 0.01, 4},
                    {W::Triangle, 0.05, 0.3, C5, G5 * 2, 0.3, 0.01, 5}};
        case Effect::Heal:
            // A5 * 1.125 is a whole tone above A5, 990 Hz, a note the constants do not name.
            return {{W::Sine, 0.00, 0.55, E5, E5, 0.6, 0.03, 5},
                    {W::Sine, 0.08, 0.55, G5, G5, 0.6, 0.03, 5},
                    {W::Sine, 0.16, 0.55, A5 * 1.125, A5 * 1.125, 0.5, 0.03, 5}};
        case Effect::Plate:
            return {{W::Noise, 0, 0.05, 0, 1200, 0.7, 0.001, 40},
                    {W::Sine, 0, 0.09, 310, 190, 0.9, 0.001, 25}};
        case Effect::Switch:
            return {{W::Pulse, 0, 0.025, 620, 620, 0.6, 0.001, 80},
                    {W::Sine, 0.04, 0.18, G4, C5, 0.8, 0.003, 10}};
        case Effect::Flash:
            return {{W::Sine, 0, 0.26, C6, C6 * 2, 0.6, 0.01, 6},
                    {W::Sine, 0.04, 0.3, G6, G6, 0.4, 0.02, 8}};
        case Effect::Break:
            return {{W::Noise, 0, 0.32, 0, 4000, 1.0, 0.001, 10},
                    {W::Sine, 0, 0.2, 200, 80, 0.7, 0.001, 14}};
        case Effect::Bow:
            return {{W::Triangle, 0, 0.26, 230, 200, 0.8, 0.002, 10},
                    {W::Noise, 0.03, 0.2, 0, 5000, 0.4, 0.06, 12}};
        case Effect::BowHitMonster:
            return {{W::Noise, 0, 0.09, 0, 2200, 0.9, 0.001, 30},
                    {W::Sine, 0, 0.12, 320, 150, 0.9, 0.001, 20}};
        case Effect::BowHitMechanism:
            return {{W::Sine, 0, 0.28, 1760, 1760, 0.7, 0.001, 12},
                    {W::Sine, 0, 0.24, 2637, 2637, 0.4, 0.001, 16},
                    {W::Noise, 0, 0.03, 0, 6000, 0.4, 0.001, 60}};
        case Effect::BossCharge:
            return {{W::Sine, 0, 0.62, 75, 48, 1.0, 0.02, 3},
                    {W::Noise, 0, 0.6, 0, 400, 0.8, 0.08, 3},
                    {W::Pulse, 0, 0.4, 95, 70, 0.3, 0.02, 6}};
        case Effect::BossCast:
            // Both tones rise by an octave over the same time, so they stay in the ratio 3 to 2
            // all the way up.
            return {{W::Sine, 0, 0.72, 196, 392, 0.8, 0.15, 2},
                    {W::Triangle, 0, 0.72, 294, 588, 0.4, 0.2, 2},
                    {W::Noise, 0.3, 0.42, 0, 3000, 0.3, 0.1, 6}};
        case Effect::BossStone:
            return {{W::Noise, 0, 0.42, 0, 900, 1.0, 0.002, 8},
                    {W::Sine, 0, 0.3, 110, 60, 0.9, 0.002, 10}};
        case Effect::Lightning:
            return {{W::Noise, 0, 0.36, 0, 7000, 1.0, 0.001, 8},
                    {W::Pulse, 0, 0.3, 85, 60, 0.5, 0.001, 9}};
        case Effect::Teleport:
            return {{W::Sine, 0, 0.45, G4, G6, 0.7, 0.02, 3},
                    {W::Sine, 0.1, 0.4, E6, E6, 0.35, 0.05, 6},
                    {W::Sine, 0.2, 0.36, A5 * 2, A5 * 2, 0.3, 0.05, 7}};
        case Effect::Save:
            return {{W::Sine, 0.00, 0.65, C5, C5, 0.6, 0.005, 4},
                    {W::Sine, 0.09, 0.65, E5, E5, 0.6, 0.005, 4},
                    {W::Sine, 0.18, 0.65, G5, G5, 0.6, 0.005, 4},
                    {W::Sine, 0.27, 0.75, C6, C6, 0.5, 0.005, 3.5}};
        case Effect::Reward:
            return {{W::Sine, 0.00, 0.3, E5, E5, 0.7, 0.003, 8},
                    {W::Sine, 0.07, 0.3, G5, G5, 0.7, 0.003, 8},
                    {W::Sine, 0.14, 0.3, C6, C6, 0.7, 0.003, 8},
                    {W::Sine, 0.21, 0.45, E6, E6, 0.6, 0.003, 6}};
        case Effect::Complete:
            return {{W::Triangle, 0.00, 0.22, C5, C5, 0.7, 0.004, 6},
                    {W::Triangle, 0.15, 0.22, D5, D5, 0.7, 0.004, 6},
                    {W::Triangle, 0.30, 0.22, E5, E5, 0.7, 0.004, 6},
                    {W::Triangle, 0.45, 0.70, G5, G5, 0.8, 0.004, 3},
                    {W::Sine, 0.45, 0.70, C4, C4, 0.5, 0.02, 3}};
        case Effect::PageTurn:
            return {{W::Noise, 0, 0.17, 0, 5000, 0.7, 0.05, 14},
                    {W::Noise, 0.05, 0.1, 0, 1500, 0.4, 0.01, 20}};
        case Effect::Count:
            break;
    }
    // Reached for a value with no sound of its own. A short blip keeps the list from being empty,
    // and so the length above zero.
    return {{W::Sine, 0, 0.1, A5, A5, 1.0, 0.003, 20}};
}

// ---- music --------------------------------------------------------------------

struct Tune {
    double root_hz;
    std::array<int, 5> scale;  // semitones above the root
    double bpm;
    // The chords repeat every four bars and the melody's phrases are four bars long, so a multiple
    // of four lets the loop close on a finished phrase.
    int bars;
    uint32_t seed;
    // Degrees index the five-note scale, not semitones: in the Title tune, degree 4 is 9 semitones
    // up, taking 261.63 Hz to about 440 Hz.
    std::array<int, 4> chords;  // scale degree of each bar's chord, repeating
    Wave lead;
    double lead_gain;
    bool pulse;    // a low beat under everything (the boss)
    bool shimmer;  // high bell notes (the other world)
    double rest;   // chance of a rest in the melody, 0..1
};

constexpr std::array<int, 5> kMajorPenta = {0, 2, 4, 7, 9};
constexpr std::array<int, 5> kMinorPenta = {0, 3, 5, 7, 10};

Tune tune_of(Music m) {
    switch (m) {
        case Music::Title:
            return {261.63,     kMajorPenta, 72,    16,    11, {0, 4, 3, 0},
                    Wave::Sine, 0.55,        false, false, 0.3};
        case Music::Opening:
            return {220.00,         kMinorPenta, 66,    16,    23,  {0, 3, 2, 0},
                    Wave::Triangle, 0.4,         false, false, 0.35};
        case Music::Level:
            return {293.66,         kMajorPenta, 84,    16,    37,  {0, 3, 4, 0},
                    Wave::Triangle, 0.4,         false, false, 0.25};
        case Music::Boss:
            return {220.00,      kMinorPenta, 112,  16,    41,  {0, 0, 3, 4},
                    Wave::Pulse, 0.3,         true, false, 0.15};
        case Music::OtherWorld:
            return {329.63,     kMinorPenta, 60,    12,   53, {0, 2, 3, 1},
                    Wave::Sine, 0.45,        false, true, 0.4};
        case Music::Count:
            break;
    }
    // Goes round once at most, since Level has a case above.
    return tune_of(Music::Level);
}

double beat_s(const Tune& t) {
    return 60.0 / t.bpm;
}

// Four beats to a bar, rounded up to whole frames and turned back into seconds. The Boss tune is
// 64 beats at 112 a minute, about 34.29 s. The renderers pass this to frames_for() again, whose
// tolerance keeps the round trip from adding a frame.
double loop_s(const Tune& t) {
    return static_cast<double>(frames_for(t.bars * 4 * beat_s(t))) / kRate;
}

// A note of the scale counted in steps from the root (negative below, 5 an octave up).
double note_hz(const Tune& t, int step) {
    // Rounds down, where integer division would round towards zero and leave a negative index.
    // Step -2 gives octave -1 and degree 3; in the Title tune that is 7 semitones above the lower
    // root, about 196 Hz.
    const int octave = static_cast<int>(std::floor(step / 5.0));
    const int degree = step - octave * 5;
    return t.root_hz * std::pow(2.0, octave + t.scale[static_cast<std::size_t>(degree)] / 12.0);
}

// Adds the piece into `mix` (n samples, the loop's length). Floats: a piece lasts
// most of a minute, and a mix of doubles would hold 16 MB while it is made.
void mix_tune(const Tune& t, float* mix, std::size_t n) {
    const double beat = beat_s(t);
    // The melody depends on the seed and on the exact order of draws below. Adding, removing or
    // moving one draw changes the notes that follow it.
    uint32_t rng = t.seed;
    auto next = [&rng] {
        // Uses bits 16 to 30, which vary better than the low ones, giving 0 to 32767.
        rng = rng * 1103515245u + 12345u;
        return (rng >> 16) & 0x7FFF;
    };
    // Compares a draw with p scaled to the same range: 0.3 accepts the values 0 to 9829. A chance
    // of 0 accepts none and 1 accepts them all.
    auto chance = [&next](double p) { return next() < static_cast<uint32_t>(p * 32768); };
    uint32_t voice_seed = t.seed;
    int melody = 5;  // one octave above the root
    for (int bar = 0; bar < t.bars; ++bar) {
        const double bar_start = bar * 4 * beat;
        const int chord = t.chords[static_cast<std::size_t>(bar % 4)];
        // Pad: the chord's root, third step and fifth step, swelling slowly.
        for (int k : {0, 2, 4}) {
            // Each chord lasts 0.6 s beyond its bar and overlaps the next; the last bar's extra
            // wraps onto the start of the loop, which hides the seam.
            const double f = note_hz(t, chord + k);
            add_voice(mix, n, {Wave::Sine, bar_start, 4 * beat + 0.6, f, f, 0.12, 0.8, 0.6}, 0,
                      true);
        }
        // Bass on beats one and three.
        for (int b : {0, 2}) {
            // Five steps down is one octave below the chord's root.
            const double f = note_hz(t, chord - 5);
            add_voice(mix, n,
                      {Wave::Triangle, bar_start + b * beat, 2 * beat, f, f, 0.3, 0.01, 1.5}, 0,
                      true);
        }
        // A quick fall from 90 to 45 Hz in a quarter of a second sounds like a drum, once on each
        // beat.
        if (t.pulse) {
            for (int b = 0; b < 4; ++b)
                add_voice(mix, n, {Wave::Sine, bar_start + b * beat, 0.25, 90, 45, 0.45, 0.002, 14},
                          0, true);
        }
        // Melody: eighths and quarters walking the scale, ending each phrase on the chord.
        double at = 0;
        // Lengths are added up in floating point, so the bar's end is tested with a small
        // tolerance; otherwise a full bar could seem to have a sliver left.
        while (at < 4 * beat - 1e-9) {
            const double len = (chance(0.5) ? 0.5 : 1.0) * beat;
            // A quarter drawn with 3.5 beats filled would reach 4.5, so the bar stops there and
            // starts no note in its last half beat.
            if (at + len > 4 * beat + 1e-9) break;
            const bool last = at + len >= 4 * beat - 1e-9 && bar % 4 == 3;
            if (last) {
                // The note that fills a phrase's fourth bar goes to the chord's root, an octave
                // up, from wherever the walk was.
                melody = chord + 5;
            } else {
                // Moves by -2 to 2 steps, then stays within 3 to 11, so the tune cannot drift out
                // of its register. The step is taken even when the note turns out to be a rest.
                melody += static_cast<int>(next() % 5) - 2;
                melody = std::clamp(melody, 3, 11);
            }
            // The closing note skips the rest draw altogether, so it is always heard.
            if (last || !chance(t.rest)) {
                // The note rings for 1.8 times its slot, overlapping what follows.
                const double f = note_hz(t, melody);
                add_voice(mix, n, {t.lead, bar_start + at, len * 1.8, f, f, t.lead_gain, 0.01, 2.5},
                          0, true);
            }
            at += len;
        }
        if (t.shimmer && bar % 2 == 0) {
            // Steps 10 to 14 lie in the second octave above the root. The bell starts on beat
            // three and lasts three beats, ringing one beat into the next bar.
            const double f = note_hz(t, 10 + static_cast<int>(next() % 5));
            add_voice(mix, n, {Wave::Sine, bar_start + 2 * beat, 3 * beat, f, f, 0.15, 0.005, 1.2},
                      ++voice_seed, true);
        }
    }
}

Pcm render_tune(const Tune& t) {
    // The size must be the loop's exact length, because wrapped tails are placed by it.
    std::vector<float> mix(frames_for(loop_s(t)), 0.0f);
    mix_tune(t, mix.data(), mix.size());
    return to_pcm(mix, kMusicPeak);
}

// 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header; write_wav_header() fills
// exactly these, and the samples follow at once.
constexpr std::size_t kWavHeader = 44;

// The header of a mono 16-bit WAV file of `samples` samples.
void write_wav_header(char* out, int rate, std::size_t samples) {
    const auto data = static_cast<uint32_t>(samples * sizeof(int16_t));
    // WAV numbers are stored low byte first; writing them by shifts gives that on a machine of
    // either byte order.
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) *out++ = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&out](uint16_t v) {
        *out++ = static_cast<char>(v & 0xFF);
        *out++ = static_cast<char>(v >> 8);
    };
    // Copies four characters without the terminator, so a tag must have four; hence the space in
    // "fmt ".
    auto text = [&out](const char* s) {
        std::memcpy(out, s, 4);
        out += 4;
    };
    text("RIFF");
    // The size leaves out the tag and this field itself: 44 - 8 = 36, plus the data. 100 samples
    // give 200 bytes of data and 236 here.
    u32(36 + data);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame, then bits per sample: one channel of two bytes.
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    text("data");
    u32(data);
}

}  // namespace

double effect_length_s(Effect e) {
    double end = 0;
    // Takes the latest end, not the sum, since voices overlap: the Key effect's end at 0.20, 0.26
    // and 0.38 s, so it lasts 0.38 s.
    for (const Voice& v : recipe(e)) end = std::max(end, v.start_s + v.dur_s);
    return static_cast<double>(frames_for(end)) / kRate;
}

double music_length_s(Music m) {
    return loop_s(tune_of(m));
}

double length_s(const KitSound& s) {
    return std::visit(
        [](auto v) {
            // The else branch takes whatever is not an Effect, so a new kind of KitSound needs a
            // branch of its own here and in render().
            if constexpr (std::is_same_v<decltype(v), Effect>)
                return effect_length_s(v);
            else
                return music_length_s(v);
        },
        s);
}

Pcm render_effect(Effect e) {
    std::vector<double> mix(frames_for(effect_length_s(e)), 0.0);
    // Seeds are fixed by the effect's number and the voice's place in the list, so an effect
    // renders the same each time. Reordering either changes the noise.
    uint32_t seed = static_cast<uint32_t>(e) + 1;
    for (const Voice& v : recipe(e)) add_voice(mix.data(), mix.size(), v, seed++, false);
    return to_pcm(mix, kEffectPeak);
}

Pcm render_music(Music m) {
    return render_tune(tune_of(m));
}

Pcm render(const KitSound& s) {
    return std::visit(
        [](auto v) {
            if constexpr (std::is_same_v<decltype(v), Effect>)
                return render_effect(v);
            else
                return render_music(v);
        },
        s);
}

std::string wav_bytes(const Pcm& pcm) {
    std::string out(kWavHeader + pcm.samples.size() * sizeof(int16_t), '\0');
    write_wav_header(out.data(), pcm.rate, pcm.samples.size());
    char* at = out.data() + kWavHeader;
    for (int16_t s : pcm.samples) {
        // Made unsigned before shifting, so a negative sample gives its two's complement bytes: -2
        // becomes FE, FF.
        const auto u = static_cast<uint16_t>(s);
        *at++ = static_cast<char>(u & 0xFF);
        *at++ = static_cast<char>(u >> 8);
    }
    return out;
}

WavPages music_wav(Music m) {
    const Tune t = tune_of(m);
    const std::size_t n = frames_for(loop_s(t));
    // Room for the header and the float mix; fresh pages read as zeros.
    Mapping pages = Mapping::fresh(kWavHeader + n * sizeof(float));
    WavPages out;
    // Without pages there is nothing to mix into; callers must check the result's size before
    // using its bytes.
    if (!pages) return out;
    char* bytes = static_cast<char*>(pages.data());
    // The header's 44 bytes are a multiple of 4, so the floats behind it are aligned in
    // page-aligned memory.
    auto* mix = reinterpret_cast<float*>(bytes + kWavHeader);
    mix_tune(t, mix, n);
    // Must be measured before the loop below, which overwrites the mix.
    const double scale = scale_to_peak(mix, n, kMusicPeak);
    // Sample i goes to bytes 2i, 2i+1 of the data, which lie at or before float
    // i's own bytes: each float is read before anything overwrites it.
    char* at = bytes + kWavHeader;
    // The loop has to run forwards. Sample 3 lands on bytes 6 and 7, part of float 1, which was
    // read two rounds earlier; going backwards would destroy floats still to be read.
    for (std::size_t i = 0; i < n; ++i) {
        float v;
        std::memcpy(&v, bytes + kWavHeader + i * sizeof(float), sizeof v);
        const auto u = static_cast<uint16_t>(to_sample(v, scale));
        *at++ = static_cast<char>(u & 0xFF);
        *at++ = static_cast<char>(u >> 8);
    }
    write_wav_header(bytes, kRate, n);
    // The mix's second half goes back to the system now, not when the piece does.
    out.size_ = kWavHeader + n * sizeof(int16_t);
    // Samples take half the room of floats: a million of them shrink the block from 4,000,044
    // bytes to 2,000,044. This is done before the move, after which `pages` no longer holds the
    // block.
    pages.shrink_to(out.size_);
    out.pages_ = std::move(pages);
    return out;
}

}  // namespace engine::sound

/*
 * Synthesises the game's sounds as stereo clips, from sines and filtered noise. Each Make function
 * sizes a Buffer in seconds, adds its voices into it sample by sample, and ends with Finish, which
 * scales the mix to a chosen peak. Levels inside a sound therefore matter only relative to each
 * other. Noise and filter state are local to a call, so a call neither depends on nor disturbs
 * another.
 */
#include "Audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

namespace Content::Audio {
namespace {

using Engine::Audio::AudioClip;
using Engine::Audio::ClipPtr;
constexpr float Rate = static_cast<float>(Engine::Audio::SampleRate);
constexpr float TwoPi = 2.f * std::numbers::pi_v<float>;

// A fixed-seed noise source, so every run makes the same sounds.
struct Noise {
    // Must not be zero: the shifts and XORs below would then give zero for ever.
    std::uint32_t state = 0x9E3779B9u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state to -1 .. 1; half the range, 2147483648, gives 0.
        return static_cast<float>(state) / 2147483648.f - 1.f;
    }
};

// A two-pole state-variable filter; band-pass and low-pass outputs.
struct Filter {
    float low = 0.f, band = 0.f;
    void Step(float in, float cutoff, float q) {
        // The cap at a sixth of the sample rate keeps f at or below 2 · sin(30°) = 1, since this
        // filter form becomes unstable when f grows too large. At 48000 Hz, for instance, a cutoff
        // above 8000 Hz acts as 8000.
        const float f = 2.f * std::sin(std::numbers::pi_v<float> * std::min(cutoff, Rate / 6.f) / Rate);
        // The order matters: low uses the previous sample's band, high uses the new low, and band
        // is updated last.
        low += f * band;
        const float high = in - low - band / q;
        band += f * high;
    }
};

float Midi(float note) {
    // Note 69 is 440 Hz and twelve steps double it, so 81 gives 880 Hz.
    return 440.f * std::pow(2.f, (note - 69.f) / 12.f);
}

struct Buffer {
    std::vector<float> samples;
    // Samples are interleaved left, right. The frame count is cut to a whole number before
    // doubling, so the length stays even.
    explicit Buffer(float seconds) : samples(static_cast<std::size_t>(seconds * Rate) * 2, 0.f) {}
    std::size_t Frames() const { return samples.size() / 2; }
    // Adds `value` at frame `f` (wrapping when `wrap`), panned -1 (left) .. 1 (right).
    void Add(std::size_t f, float value, float pan = 0.f, bool wrap = false) {
        if (f >= Frames()) {
            // Without wrap a tail past the end is dropped; with it the tail is added to the start,
            // which a seamless loop needs.
            if (!wrap)
                return;
            f %= Frames();
        }
        // At the centre both sides get about 0.705 of the value; at pan -1 the left gets 1.41 and
        // the right nothing.
        samples[2 * f] += value * (1.f - pan) * 0.5f * 1.41f;
        samples[2 * f + 1] += value * (1.f + pan) * 0.5f * 1.41f;
    }
    // Moves the samples into the clip, so it has to be the last use of the buffer. One scale
    // serves both channels, which keeps the panning: a loudest sample of 2 with a peak of 0.5
    // gives 0.25. A silent buffer gets scale 0 instead of a division by zero.
    ClipPtr Finish(const char* name, float peak) {
        float max = 0.f;
        for (float s : samples)
            max = std::max(max, std::fabs(s));
        const float scale = max > 0.f ? peak / max : 0.f;
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        clip->samples = std::move(samples);
        for (float& s : clip->samples)
            s *= scale;
        return clip;
    }
};

// A plucked tone: a few harmonics under an exponential decay, a 4 ms attack.
void Pluck(Buffer& b, float start, float seconds, float frequency, float level, float decay, float pan,
           bool wrap, float brightness = 0.5f) {
    const auto first = static_cast<std::size_t>(start * Rate);
    const auto count = static_cast<std::size_t>(seconds * Rate);
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / Rate;
        // The ramp starts at zero to avoid a click: at 1 ms it is at a quarter.
        const float env = std::min(1.f, t / 0.004f) * std::exp(-t * decay);
        const float phase = TwoPi * frequency * t;
        // The upper harmonics carry extra decays on top of env, so the tone is bright at the
        // attack and soon close to a plain sine.
        const float tone = std::sin(phase) +
                           brightness * 0.5f * std::sin(2.f * phase) * std::exp(-t * decay) +
                           brightness * 0.25f * std::sin(3.f * phase) * std::exp(-t * decay * 2.f);
        b.Add(first + i, level * env * tone, pan, wrap);
    }
}

// A bell: inharmonic partials, each with its own decay.
void Bell(Buffer& b, float start, float frequency, float level, float pan) {
    static constexpr float ratios[] = {1.f, 2.76f, 5.4f, 8.93f};
    static constexpr float levels[] = {1.f, 0.45f, 0.25f, 0.12f};
    static constexpr float decays[] = {3.f, 5.f, 8.f, 12.f};
    const auto first = static_cast<std::size_t>(start * Rate);
    // One second is enough for the slowest partial, which has fallen to e^-3, about 0.05, when it
    // is cut. Add is called without wrap here.
    const auto count = static_cast<std::size_t>(1.0f * Rate);
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / Rate;
        float v = 0.f;
        for (int p = 0; p < 4; ++p)
            v += levels[p] * std::exp(-t * decays[p]) * std::sin(TwoPi * frequency * ratios[p] * t);
        b.Add(first + i, level * std::min(1.f, t / 0.002f) * v, pan);
    }
}

} // namespace

ClipPtr MakeMusicLoop() {
    constexpr float beat = 60.f / 100.f;
    // Sixteen beats of 0.6 s make 9.6 s. The last tune note starts at 8.4 s and lasts 1.8 s, so
    // its final 0.6 s wraps round to the start of the loop.
    Buffer b(16.f * beat);
    // Major pentatonic on D: D E F# A B. Notes of the tune in eighths: (step, midi note, length in eighths).
    struct Note {
        int eighth;
        float note;
        int length;
    };
    // Each note starts where the one before ends, and the lengths add up to the loop's 32 eighths.
    static constexpr Note tune[] = {
        {0, 74, 2},  {2, 76, 1},  {3, 78, 1},  {4, 81, 2},  {6, 78, 2},  {8, 76, 1},
        {9, 74, 1},  {10, 71, 2}, {12, 74, 4}, {16, 78, 2}, {18, 81, 1}, {19, 83, 1},
        {20, 81, 2}, {22, 78, 2}, {24, 76, 2}, {26, 78, 1}, {27, 76, 1}, {28, 74, 4},
    };
    const float eighth = beat / 2.f;
    for (const Note& n : tune)
        Pluck(b, static_cast<float>(n.eighth) * eighth, n.length * eighth + 0.6f, Midi(n.note), 0.32f, 3.5f,
              0.2f, true, 0.7f);
    // An echo of the tune an octave down, softer, one beat late.
    for (const Note& n : tune)
        Pluck(b, static_cast<float>(n.eighth) * eighth + beat, n.length * eighth + 0.4f, Midi(n.note - 12.f),
              0.12f, 4.f, -0.4f, true, 0.3f);
    // Bass on every beat: D D A A, B B A A (two bars of four), plucked.
    static constexpr float bass[] = {50, 50, 45, 45, 47, 47, 45, 45, 50, 50, 45, 45, 47, 45, 50, 50};
    for (int i = 0; i < 16; ++i)
        Pluck(b, static_cast<float>(i) * beat, beat, Midi(bass[i]), 0.35f, 5.f, 0.f, true, 0.2f);
    // Percussion: a soft noise tick on the off-beats, a wood knock on the first of every bar.
    Noise noise;
    // Shared by all the ticks and not reset, so successive ticks get different noise.
    Filter hat;
    for (int i = 0; i < 32; ++i) {
        const auto first = static_cast<std::size_t>(static_cast<float>(i) * eighth * Rate);
        const bool knock = i % 8 == 0;
        const bool tick = i % 2 == 1;
        // Knocks fall on multiples of 8 and ticks on odd eighths, so one step is never both.
        if (!knock && !tick)
            continue;
        const auto count = static_cast<std::size_t>(0.08f * Rate);
        for (std::size_t s = 0; s < count; ++s) {
            const float t = static_cast<float>(s) / Rate;
            float v;
            if (knock) {
                v = 0.3f * std::exp(-t * 40.f) * std::sin(TwoPi * 600.f * t);
            } else {
                hat.Step(noise.Next(), 7000.f, 1.5f);
                v = 0.12f * std::exp(-t * 70.f) * hat.band;
            }
            b.Add(first + s, v, knock ? 0.f : 0.3f, true);
        }
    }
    return b.Finish("Chinese", 0.55f);
}

ClipPtr MakeClaim() {
    Buffer b(1.6f);
    static constexpr float notes[] = {72, 76, 79, 84};
    // The bells start 0.09 s apart and move from left to right, pan -0.3 to 0.3. The last starts
    // at 0.27 s and ends at 1.27 s, inside the 1.6 s buffer.
    for (int i = 0; i < 4; ++i)
        Bell(b, static_cast<float>(i) * 0.09f, Midi(notes[i]), 0.5f, -0.3f + 0.2f * static_cast<float>(i));
    // A shimmer: high band-passed noise swelling and fading.
    Noise noise;
    Filter f;
    for (std::size_t i = 0; i < b.Frames(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        f.Step(noise.Next(), 9000.f, 3.f);
        // The ramp reaches 1 at 0.3 s, where the decay begins; by 0.8 s the shimmer is down to
        // e^-2, about 0.14.
        const float env = std::min(1.f, t / 0.3f) * std::exp(-std::max(0.f, t - 0.3f) * 4.f);
        b.Add(i, 0.08f * env * f.band);
    }
    return b.Finish("Claim", 0.7f);
}

ClipPtr MakeTap() {
    Buffer b(0.06f);
    for (std::size_t i = 0; i < b.Frames(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        // Multiplied by t in the sine, this falls twice as fast to the ear: the pitch heard goes
        // from 1800 Hz to about 1080 Hz at 0.06 s, not 1440.
        const float frequency = 1800.f - 6000.f * t;
        b.Add(i, std::min(1.f, t / 0.001f) * std::exp(-t * 70.f) * std::sin(TwoPi * frequency * t));
    }
    return b.Finish("Tap", 0.4f);
}

ClipPtr MakeGrab() {
    Buffer b(0.3f);
    Noise noise;
    Filter f;
    for (std::size_t i = 0; i < b.Frames(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        // The cutoff climbs from 500 to 5500 Hz while the pan below crosses from -0.6 to 0.6,
        // giving a swish that passes by.
        f.Step(noise.Next(), 500.f + 5000.f * t / 0.3f, 2.f);
        const float env = std::sin(std::numbers::pi_v<float> * t / 0.3f);
        b.Add(i, env * env * f.band, -0.6f + 1.2f * t / 0.3f);
        // At 0.22 s the 2500 Hz sine has done 550 whole cycles, so the click begins near zero.
        if (t > 0.22f) // the fingers closing: a dry click
            b.Add(i, 0.5f * std::exp(-(t - 0.22f) * 300.f) * std::sin(TwoPi * 2500.f * t));
    }
    return b.Finish("Grab", 0.5f);
}

ClipPtr MakeBagDrop() {
    Buffer b(0.35f);
    Noise noise;
    Filter f;
    for (std::size_t i = 0; i < b.Frames(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        // Starts at 155 Hz and nears 45 Hz. As it is multiplied by t in the sine, the pitch heard
        // drops faster than this value.
        const float frequency = 110.f * std::exp(-t * 6.f) + 45.f;
        const float thump = std::exp(-t * 18.f) * std::sin(TwoPi * frequency * t);
        f.Step(noise.Next(), 1800.f, 0.8f);
        // Decays more slowly than the thump, so the rustle outlasts it.
        const float rustle = 0.35f * std::exp(-t * 12.f) * f.band;
        b.Add(i, thump + rustle);
    }
    return b.Finish("BagDrop", 0.6f);
}

ClipPtr MakeCoin() {
    Buffer b(0.3f);
    const float first = Midi(83), second = Midi(88);
    for (std::size_t i = 0; i < b.Frames(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        const float frequency = t < 0.07f ? first : second;
        // The decay restarts at 0.07 s, so the second note is struck afresh at full level; the 2
        // ms ramp softens just the first.
        const float env = std::min(1.f, t / 0.002f) * std::exp(-(t < 0.07f ? t : t - 0.07f) * 14.f);
        b.Add(i, env * (std::sin(TwoPi * frequency * t) + 0.3f * std::sin(TwoPi * frequency * 2.5f * t)));
    }
    return b.Finish("Coin", 0.45f);
}

} // namespace Content::Audio

#pragma once
// A decoded sound: interleaved stereo 32-bit float samples at the mixer's rate
// (48 kHz). Decoders convert whatever a file holds to that form once, at load.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Audio {

inline constexpr int SampleRate = 48000; // frames per second of the mixer and every clip
inline constexpr int Channels = 2;       // interleaved left, right

struct AudioClip {
    std::string name;
    std::vector<float> samples; // interleaved stereo, -1..1

    std::size_t Frames() const { return samples.size() / Channels; }
    float LengthSeconds() const { return static_cast<float>(Frames()) / SampleRate; }
};
using ClipPtr = std::shared_ptr<const AudioClip>;

// Converts interleaved 16-bit samples of `channels` channels at `rate` to a
// clip (mono is spread to both sides; channels past the second are dropped;
// the rate is converted by linear interpolation).
ClipPtr ClipFromPcm16(std::string name, const short* samples, std::size_t frames, int channels, int rate);
// The same for float samples.
ClipPtr ClipFromFloat(std::string name, const float* samples, std::size_t frames, int channels, int rate);

// Ogg Vorbis bytes (stb_vorbis). Nothing when the bytes do not decode.
ClipPtr DecodeOgg(std::string name, const std::vector<unsigned char>& bytes);
// RIFF WAVE bytes (SDL's reader, any format SDL converts). Nothing when unreadable.
ClipPtr DecodeWav(std::string name, const std::vector<unsigned char>& bytes);

} // namespace Engine::Audio

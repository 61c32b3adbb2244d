/*
 * Turns sound data into stereo float clips at the engine's own SampleRate. The entry points for
 * 16-bit and float samples differ only in how a sample is read and share Convert for the rest;
 * DecodeOgg unpacks to 16-bit first. Input that is empty or does not decode gives a null clip.
 */
#include <Engine/Audio/AudioClip.h>
#include <cstdlib>
#include <stb_vorbis.h>

namespace Engine::Audio {
namespace {

// `read(frame, channel)` gives a sample of the source as a float.
template <class Read>
ClipPtr Convert(std::string name, std::size_t frames, int channels, int rate, Read read) {
    if (frames == 0 || channels <= 0 || rate <= 0)
        return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    // Source frames per output frame: a source at half of SampleRate has a step of 0.5, so 100
    // frames become 200.
    const double step = static_cast<double>(rate) / SampleRate;
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / step);
    clip->samples.resize(outFrames * Channels);
    // A mono source feeds both sides; channels after the second are ignored.
    const int right = channels > 1 ? 1 : 0;
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double at = static_cast<double>(f) * step;
        const std::size_t i = static_cast<std::size_t>(at);
        // The last frame is blended with itself, so nothing is read past the end.
        const std::size_t j = i + 1 < frames ? i + 1 : i;
        const float t = static_cast<float>(at - static_cast<double>(i));
        clip->samples[2 * f] = read(i, 0) + (read(j, 0) - read(i, 0)) * t;
        clip->samples[2 * f + 1] = read(i, right) + (read(j, right) - read(i, right)) * t;
    }
    return clip;
}

} // namespace

ClipPtr ClipFromPcm16(std::string name, const short* samples, std::size_t frames, int channels, int rate) {
    return Convert(std::move(name), frames, channels, rate, [&](std::size_t f, int c) {
        // Maps -32768 to -1 and 32767 to just under 1.
        return static_cast<float>(
                   samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)]) /
               32768.f;
    });
}

ClipPtr ClipFromFloat(std::string name, const float* samples, std::size_t frames, int channels, int rate) {
    return Convert(std::move(name), frames, channels, rate, [&](std::size_t f, int c) {
        return samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
    });
}

ClipPtr DecodeOgg(std::string name, const std::vector<unsigned char>& bytes) {
    if (bytes.empty())
        return nullptr;
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &pcm);
    if (frames <= 0 || !pcm) {
        std::free(pcm);
        return nullptr;
    }
    // The clip gets its own converted copy, so the decoder's buffer can be freed right after.
    ClipPtr clip = ClipFromPcm16(std::move(name), pcm, static_cast<std::size_t>(frames), channels, rate);
    std::free(pcm);
    return clip;
}

} // namespace Engine::Audio

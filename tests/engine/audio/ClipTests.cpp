// Clips from their sources: 16-bit samples converted to 48 kHz stereo, WAV
// bytes through SDL's reader, Ogg Vorbis through stb_vorbis, and the audio
// system's loads (a generator once, files by path, a load landing a frame later).

#include "TestFolder.h"

#include <Engine/Audio/AudioSystem.h>
#include <Engine/Core/World.h>
#include <Engine/Storage/Resources.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

using namespace Engine::Audio;

namespace {

// A RIFF WAVE of 16-bit samples.
std::vector<unsigned char> Wav(const std::vector<std::int16_t>& samples, int channels, int rate) {
    // Builds the header by hand, in file order, so the decoder tests need no sound file on disk.
    // Integers are written lowest byte first, as RIFF requires, whatever the byte order of the
    // machine.
    std::vector<unsigned char> out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<unsigned char>(v));
        out.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The RIFF size leaves out its own tag and the size field: 44 header bytes less 8 gives 36,
    // plus the sample bytes.
    u32(36 + bytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    tag("data");
    u32(bytes);
    // The cast to unsigned keeps the bit pattern, so -1 is written as FF FF and reads back as -1.
    for (std::int16_t s : samples)
        u16(static_cast<std::uint16_t>(s));
    return out;
}

TEST(Clips, SixteenBitMonoAtHalfTheRateBecomesStereoAtFortyEightKilohertz) {
    // Dividing by 32768 gives 0, 0.5, -0.5 and 0.25. Doubling the rate puts a midpoint after each
    // sample, such as (-0.5 + 0.25) / 2 = -0.125. The last sample has no successor and is held,
    // hence 0.25 twice.
    const std::vector<short> mono = {0, 16384, -16384, 8192};
    const ClipPtr clip = ClipFromPcm16("mono", mono.data(), mono.size(), 1, 24000);
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->Frames(), 8u);
    const float expected[] = {0.f, 0.25f, 0.5f, 0.f, -0.5f, -0.125f, 0.25f, 0.25f};
    for (std::size_t f = 0; f < 8; ++f) {
        EXPECT_FLOAT_EQ(clip->samples[2 * f], expected[f]) << f;
        EXPECT_FLOAT_EQ(clip->samples[2 * f + 1], expected[f]) << f;
    }
    EXPECT_FALSE(ClipFromPcm16("empty", mono.data(), 0, 1, 24000));
}

TEST(Clips, WavBytesDecodeThroughSdlAndBrokenBytesGiveNothing) {
    // Stereo at 48 kHz: left a rising ramp, right silent.
    std::vector<std::int16_t> samples;
    // The largest value is 479 * 64 = 30656, which still fits in 16 bits.
    for (int i = 0; i < 480; ++i)
        samples.insert(samples.end(), {static_cast<std::int16_t>(i * 64), 0});
    const ClipPtr clip = DecodeWav("ramp", Wav(samples, 2, 48000));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Frames(), 480u);
    EXPECT_NEAR(clip->samples[2 * 100], 100 * 64 / 32768.f, 1e-4f);
    EXPECT_EQ(clip->samples[2 * 100 + 1], 0.f);

    std::vector<unsigned char> broken = Wav(samples, 2, 48000);
    broken[0] = 'X';
    EXPECT_FALSE(DecodeWav("broken", broken));
    EXPECT_FALSE(DecodeWav("empty", {}));
    // These bytes are a valid WAV, so the refusal comes from the format and not from damaged data.
    EXPECT_FALSE(DecodeOgg("not ogg", Wav(samples, 2, 48000)));
}

TEST(Clips, OggVorbisDecodes) {
    // No Vorbis encoder is linked; sox makes the file when it is installed.
    const std::filesystem::path dir = TestSupport::TestFolder("hallpass-ogg-test");
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "tone.ogg").string();
    const std::string command =
        "sox -n -r 44100 -c 1 '" + file + "' synth 0.5 sine 440 vol 0.5 >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "sox with Vorbis support is not installed";
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    // The tone is mono at 44.1 kHz, so this also covers the conversion of decoded Vorbis to the
    // clip's rate.
    const ClipPtr clip = DecodeOgg("tone", bytes);
    // Removed before the asserts, because a failed ASSERT returns from the test at once.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->LengthSeconds(), 0.5f, 0.01f);
    float peak = 0.f;
    for (float s : clip->samples)
        peak = std::max(peak, std::fabs(s));
    // Vorbis is lossy, so the peak only has to come near the requested volume of 0.5.
    EXPECT_NEAR(peak, 0.5f, 0.05f);
}

TEST(AudioSystemLoads, ALoadLandsInTheNextFrameAndAGeneratorRunsOnce) {
    Engine::World world;
    AudioSystem& audio = AudioSystem::Of(world);
    int made = 0;
    // The generator counts its runs in made, which shows whether a later load calls it again or
    // takes the cached clip.
    audio.RegisterGenerator("Sounds/Beep", [&made] {
        ++made;
        auto clip = std::make_shared<AudioClip>();
        clip->name = "Beep";
        clip->samples.assign(200, 0.1f);
        return clip;
    });
    std::vector<ClipPtr> got;
    world.Step(1.f / 30.f);
    audio.LoadAsync("Sounds/Beep", [&](ClipPtr c) { got.push_back(std::move(c)); });
    // Nothing is registered or stored under this path. The load still counts as pending and still
    // calls back, with a null clip, so a caller waiting for it is not left hanging.
    audio.LoadAsync("Sounds/Missing", [&](ClipPtr c) { got.push_back(std::move(c)); });
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(audio.PendingLoads(), 2);
    world.Step(1.f / 30.f);
    // The callbacks arrive in the order of the requests, which the indices below rely on.
    ASSERT_EQ(got.size(), 2u);
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[0]->name, "Beep");
    EXPECT_FALSE(got[1]);
    EXPECT_EQ(audio.Load("Sounds/Beep"), got[0]); // cached: the same samples, made once
    EXPECT_EQ(made, 1);
}

TEST(AudioSystemLoads, AWavFileLoadsByItsPathWithoutExtension) {
    const std::filesystem::path root = TestSupport::TestFolder("hallpass-audio-content");
    std::filesystem::create_directories(root / "Sounds");
    // 960 mono samples already at 48 kHz need no resampling, so the clip must have exactly 960
    // frames.
    const std::vector<unsigned char> bytes = Wav(std::vector<std::int16_t>(960, 1000), 1, 48000);
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the load.
    std::ofstream(root / "Sounds" / "Hum.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    Engine::Resources::SetRoot(root.string());
    Engine::World world;
    const ClipPtr clip = AudioSystem::Of(world).Load("Sounds/Hum");
    // The root is shared by the whole process, so it is reset before an assert can leave the test.
    Engine::Resources::SetRoot({});
    std::filesystem::remove_all(root);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "Hum");
    EXPECT_EQ(clip->Frames(), 960u);
}

TEST(AudioSystemLoads, TheNullDeviceIsPumpedByTheFrameLoop) {
    Engine::World world;
    AudioSystem& audio = AudioSystem::Of(world);
    ASSERT_EQ(audio.OpenDevice(AudioSystem::DeviceKind::Null), AudioSystem::DeviceKind::Null);
    AudioClip clip;
    // 96000 floats are 48000 stereo frames, one second of sound.
    clip.samples.assign(96000, 0.3f);
    audio.GetMixer().Play(&clip, {1.f, 1.f, true, 0});
    for (int i = 0; i < 3; ++i)
        world.Step(1.f / 30.f);
    ASSERT_NE(audio.NullDevice(), nullptr);
    // Three steps of 1/30 s at 48 kHz owe 3 * 1600 frames.
    EXPECT_EQ(audio.NullDevice()->FramesRendered(), 4800u);
    EXPECT_FLOAT_EQ(audio.NullDevice()->LastPeak(), 0.3f);
}

} // namespace

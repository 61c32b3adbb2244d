// The mixer pulled by hand, as the null device does: gains in decibels, group
// chains, voices that end, loop and change pitch, and the limits of the pool
// and the command queue.

#include <Engine/Audio/AudioDevice.h>
#include <Engine/Audio/Mixer.h>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Engine::Audio;

namespace {

// A clip holding one value on both channels for `frames` frames.
AudioClip Constant(float value, std::size_t frames) {
    AudioClip clip;
    clip.name = "constant";
    clip.samples.assign(frames * 2, value);
    return clip;
}

std::vector<float> Render(Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.f);
    mixer.Render(out.data(), frames);
    return out;
}

TEST(MixerGain, DecibelsGiveTheirFactorAndMinusEightyIsSilence) {
    struct Case {
        float db, gain;
    };
    const Case cases[] = {{0.f, 1.f},         {-6.f, 0.501187f}, {-20.f, 0.1f}, {6.f, 1.995262f},
                          {-79.f, 0.000112f}, {-80.f, 0.f},      {-120.f, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.db);
        EXPECT_NEAR(DecibelsToGain(c.db), c.gain, 1e-5f);
    }
}

TEST(MixerGain, AVoiceSoundsAtItsVolumeTimesEveryGroupUpToMaster) {
    // Master, Music under it, a quiet bus under Music; each case sets the three parameters.
    struct Case {
        float master, music, bus, voiceVolume, expected;
    };
    const Case cases[] = {
        {0.f, 0.f, 0.f, 1.f, 0.5f},
        {0.f, -6.f, 0.f, 1.f, 0.5f * 0.501187f},
        {-6.f, -6.f, 0.f, 0.5f, 0.5f * 0.5f * 0.501187f * 0.501187f},
        {0.f, -80.f, 0.f, 1.f, 0.f}, // a muted parent silences its children
        {0.f, 0.f, -80.f, 1.f, 0.f},
        {-20.f, 0.f, 0.f, 0.25f, 0.5f * 0.25f * 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.master << " " << c.music << " " << c.bus << " " << c.voiceVolume);
        Mixer mixer;
        const int music = mixer.AddGroup("Music");
        const int bus = mixer.AddGroup("Bus", music);
        ASSERT_TRUE(mixer.ExposeParameter("master_volume", 0));
        ASSERT_TRUE(mixer.ExposeParameter("music_volume", music));
        ASSERT_TRUE(mixer.ExposeParameter("bus_volume", bus));
        mixer.SetFloat("master_volume", c.master);
        mixer.SetFloat("music_volume", c.music);
        mixer.SetFloat("bus_volume", c.bus);
        const AudioClip clip = Constant(0.5f, 4800);
        ASSERT_TRUE(mixer.Play(&clip, {c.voiceVolume, 1.f, true, bus}).Valid());
        const std::vector<float> out = Render(mixer, 256);
        for (float s : out)
            ASSERT_NEAR(s, c.expected, 1e-5f);
    }
}

TEST(MixerGain, ParametersAreReadBackAndUnknownOnesRefused) {
    Mixer mixer;
    const int effects = mixer.AddGroup("Effects");
    mixer.ExposeParameter("effects_volume", effects);
    float db = 1.f;
    ASSERT_TRUE(mixer.GetFloat("effects_volume", db));
    EXPECT_EQ(db, 0.f);
    EXPECT_TRUE(mixer.SetFloat("effects_volume", -80.f));
    ASSERT_TRUE(mixer.GetFloat("effects_volume", db));
    EXPECT_EQ(db, -80.f);
    EXPECT_FALSE(mixer.SetFloat("music_volume", 0.f));
    EXPECT_FALSE(mixer.GetFloat("music_volume", db));
    EXPECT_EQ(mixer.FindGroup("Effects"), effects);
    EXPECT_EQ(mixer.FindGroup("Nothing"), -1);
}

TEST(MixerGain, AGainChangeGlidesOverOneBlockInsteadOfJumping) {
    Mixer mixer;
    mixer.ExposeParameter("master_volume", 0);
    const AudioClip clip = Constant(1.f, 48000);
    mixer.Play(&clip, {1.f, 1.f, true, 0});
    Render(mixer, 64);
    mixer.SetFloat("master_volume", -80.f);
    const std::vector<float> out = Render(mixer, 100);
    // From 1 down to 0 in even steps: no click, silent at the end of the block.
    EXPECT_NEAR(out[0], 0.99f, 1e-4f);
    EXPECT_NEAR(out[2 * 49], 0.5f, 1e-4f);
    EXPECT_NEAR(out[2 * 99], 0.f, 1e-5f);
    for (float s : Render(mixer, 64))
        EXPECT_EQ(s, 0.f);
}

TEST(MixerVoices, AOneShotEndsAtItsLastFrameAndALoopWrapsAround) {
    Mixer mixer;
    AudioClip ramp;
    for (int i = 0; i < 10; ++i)
        ramp.samples.insert(ramp.samples.end(), {i * 0.1f, -i * 0.1f});
    const VoiceHandle once = mixer.Play(&ramp, {1.f, 1.f, false, 0});
    std::vector<float> out = Render(mixer, 16);
    EXPECT_FLOAT_EQ(out[2 * 9], 0.9f);
    EXPECT_FLOAT_EQ(out[2 * 9 + 1], -0.9f);
    EXPECT_EQ(out[2 * 10], 0.f); // nothing after the end
    EXPECT_FALSE(mixer.IsPlaying(once));

    const VoiceHandle looped = mixer.Play(&ramp, {1.f, 1.f, true, 0});
    out = Render(mixer, 25);
    EXPECT_FLOAT_EQ(out[2 * 12], 0.2f); // frame 12 is the clip's frame 2 again
    EXPECT_TRUE(mixer.IsPlaying(looped));
    mixer.Stop(looped);
    EXPECT_FALSE(mixer.IsPlaying(looped));
    for (float s : Render(mixer, 8))
        EXPECT_EQ(s, 0.f);
}

TEST(MixerVoices, PitchPlaysFasterOrSlowerAndInterpolates) {
    struct Case {
        float pitch;
        int framesToEnd; // output frames until a 100-frame clip has run out
    };
    for (const Case c : {Case{1.f, 100}, Case{2.f, 50}, Case{0.5f, 200}}) {
        SCOPED_TRACE(c.pitch);
        Mixer mixer;
        const AudioClip clip = Constant(0.25f, 100);
        const VoiceHandle v = mixer.Play(&clip, {1.f, c.pitch, false, 0});
        Render(mixer, c.framesToEnd - 1);
        EXPECT_TRUE(mixer.IsPlaying(v));
        Render(mixer, 2);
        EXPECT_FALSE(mixer.IsPlaying(v));
    }
    // Half speed lands between samples: the value in between is interpolated.
    Mixer mixer;
    AudioClip steps;
    steps.samples = {0.f, 0.f, 1.f, 1.f, 0.f, 0.f};
    mixer.Play(&steps, {1.f, 0.5f, false, 0});
    const std::vector<float> out = Render(mixer, 4);
    EXPECT_FLOAT_EQ(out[2], 0.5f);
    EXPECT_FLOAT_EQ(out[4], 1.f);
}

TEST(MixerVoices, EveryVoiceBusyOrAFullQueueRefusesAndSaysSo) {
    Mixer mixer;
    const AudioClip clip = Constant(0.01f, 480);
    std::vector<VoiceHandle> voices;
    for (int i = 0; i < Mixer::MaxVoices; ++i)
        voices.push_back(mixer.Play(&clip, {1.f, 1.f, true, 0}));
    for (const VoiceHandle& v : voices)
        EXPECT_TRUE(v.Valid());
    EXPECT_FALSE(mixer.Play(&clip, {}).Valid());
    EXPECT_EQ(mixer.PlayingCount(), Mixer::MaxVoices);
    mixer.Stop(voices[3]);
    const VoiceHandle reused = mixer.Play(&clip, {});
    ASSERT_TRUE(reused.Valid());
    EXPECT_EQ(reused.slot, voices[3].slot);
    EXPECT_NE(reused.generation, voices[3].generation); // the old handle stays stopped
    EXPECT_FALSE(mixer.IsPlaying(voices[3]));

    // Commands wait in the queue until the audio side renders; past its capacity they are refused.
    Mixer busy;
    int accepted = 0;
    for (int i = 0; i < Mixer::QueueCapacity + 10; ++i) {
        const VoiceHandle v = busy.Play(&clip, {});
        if (v.Valid()) {
            ++accepted;
            busy.Stop(v);
        }
    }
    EXPECT_EQ(accepted, Mixer::QueueCapacity / 2); // a Play and a Stop each
    Render(busy, 1);                               // drained: commands go through again
    EXPECT_TRUE(busy.Play(&clip, {}).Valid());
    EXPECT_FALSE(busy.Play(nullptr, {}).Valid());
}

TEST(NullDevice, RendersTheFramesTheTimeOwesCarryingTheFraction) {
    Mixer mixer;
    const AudioClip clip = Constant(0.5f, 48000);
    mixer.Play(&clip, {1.f, 1.f, true, 0});
    NullAudioDevice device(mixer);
    for (int i = 0; i < 30; ++i)
        device.Pump(1.f / 30.f);
    EXPECT_EQ(device.FramesRendered(), 48000u); // 1600 a frame, the fractions summed
    EXPECT_EQ(device.LastBlock().size(), 1600u * 2);
    EXPECT_FLOAT_EQ(device.LastPeak(), 0.5f);
    device.Pump(1.f / 3000.f); // 16 frames
    EXPECT_EQ(device.FramesRendered(), 48016u);
}

} // namespace

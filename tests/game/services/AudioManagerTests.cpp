// The audio manager over a real mixer pulled by the null device, one frame at
// a time: the switches and advertisements on the two mixer parameters, the
// voice pool, loads from resources, and fades.

#include "../../engine/storage/TempFolder.h"
#include "data/SettingsManager.h"
#include "services/AdManager.h"
#include "services/AudioManager.h"
#include "services/NotificationManager.h"

#include <Engine/Audio/AudioSystem.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Storage/Preferences.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Game::Managers;
using Engine::Audio::AudioClip;
using Engine::Audio::AudioSystem;
using Helpers::Ads::AdResult;

namespace {

constexpr float Frame = 1.f / 30.f;

std::shared_ptr<AudioClip> Constant(float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "constant";
    clip->samples.assign(static_cast<std::size_t>(seconds * 48000.f) * 2, 0.5f);
    return clip;
}

class AudioManagerTest : public ::testing::Test {
protected:
    // Declared first and so destroyed last, after everything that may still use the path.
    StorageTest::TempFolder folder;
    NotificationManager notifications;
    Helpers::User::SettingsManager settings;
    Helpers::Ads::AdManager ads;
    Engine::World world; // goes first, with the manager that holds on to the services above
    AudioManager* audio = nullptr;
    // Counts how often the music generator runs, which shows whether a load really took place.
    int loadedMusic = 0;
    int madeTaps = 0;

    void SetUp() override {
        Engine::Platform::SetPersistentDataPath(folder.Path());
        // Read again after the path changes, so that the settings start from this test's own
        // folder and not from values loaded earlier.
        Engine::Storage::Preferences::Reload();
        settings.OnInstaller(notifications);
        settings.Initialize();
        AudioSystem& system = AudioSystem::Of(world);
        system.OpenDevice(AudioSystem::DeviceKind::Null);
        Engine::Audio::Mixer& mixer = system.GetMixer();
        const int music = mixer.AddGroup("Music");
        mixer.ExposeParameter("music_volume", music);
        const int effects = mixer.AddGroup("Effects");
        mixer.ExposeParameter("effects_volume", effects);
        // Registered under the same path as the music entry's ResourcesPath, so the load finds
        // this generator and needs no file on disk.
        system.RegisterGenerator("Sounds/Music", [this] {
            ++loadedMusic;
            return Constant(2.f);
        });
        audio = &Engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();
        audio->BackgroundMixer = music;
        audio->EffectsMixer = effects;
        // The three entries cover the three ways to get a clip: loaded from resources, given
        // ready-made, and made by a function at first play.
        SerializableAudioType musicEntry;
        musicEntry.AudioType = AudioType::Chinese;
        musicEntry.ResourcesPath = "Sounds/Music";
        musicEntry.LoadFromResources = true;
        musicEntry.MixerGroup = music;
        SerializableAudioType claim;
        claim.AudioType = AudioType::Claim;
        claim.AudioClip = Constant(0.2f);
        claim.MixerGroup = effects;
        claim.Volume = 0.8f;
        SerializableAudioType tap;
        tap.AudioType = AudioType::Tap;
        tap.MakeClip = [this] {
            ++madeTaps;
            return Constant(0.1f);
        };
        tap.MixerGroup = effects;
        audio->AllAudioTypes = {musicEntry, claim, tap};
        audio->OnInject(settings, ads);
        audio->Initialize(*settings.Settings());
    }
    void TearDown() override { Engine::Storage::Preferences::Reload(); }

    // Starts at 1 dB, a level that no test here expects, so a failed read cannot pass for the 0 dB
    // of a switch that is on.
    float Db(const char* parameter) {
        float db = 1.f;
        EXPECT_TRUE(AudioSystem::Of(world).GetMixer().GetFloat(parameter, db));
        return db;
    }
    // Runs whole frames, rounded up: 0.1 s is 3 frames and 0.25 s is 8. Fade and clip times below
    // leave room for this.
    void Run(float seconds) {
        for (float t = 0.f; t < seconds - 1e-4f; t += Frame)
            world.Step(Frame);
    }
    float Peak() { return AudioSystem::Of(world).NullDevice()->LastPeak(); }
    // Counts voices sounding in the mixer. PoolSize counts the voices the manager holds, including
    // idle ones and those still waiting for a clip, so the two can differ.
    int Voices() { return AudioSystem::Of(world).GetMixer().PlayingCount(); }
};

// On is 0 dB and off is -80 dB, and each switch moves only its own parameter, which the two mixed
// cases prove.
TEST_F(AudioManagerTest, TheSwitchesSetTheMixerParameters) {
    struct Case {
        bool music, effects;
        float musicDb, effectsDb;
    };
    const Case cases[] = {{true, true, 0.f, 0.f},
                          {false, true, -80.f, 0.f},
                          {true, false, 0.f, -80.f},
                          {false, false, -80.f, -80.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << " effects " << c.effects);
        settings.MusicStateChanged(c.music);
        settings.SoundStateChanged(c.effects);
        EXPECT_EQ(Db("music_volume"), c.musicDb);
        EXPECT_EQ(Db("effects_volume"), c.effectsDb);
    }
}

TEST_F(AudioManagerTest, AnAdvertisementSilencesBothUntilAnyResultBringsTheSettingsBack) {
    // Music is off from the start, so the end of an advertisement has to bring back the saved
    // settings and not simply turn everything on.
    settings.MusicStateChanged(false);
    for (AdResult result :
         {AdResult::Completed, AdResult::Skipped, AdResult::DisplayFailed, AdResult::TimerFail}) {
        SCOPED_TRACE(Helpers::Utils::EnumToString(result));
        // The events are raised directly, so no provider or SDK is needed and every result can be
        // tried, including a refusal.
        ads.OnInterstitialStarted.SafeInvoke(Helpers::Ads::InterstitialRequest("level_complete"));
        EXPECT_EQ(Db("music_volume"), -80.f);
        EXPECT_EQ(Db("effects_volume"), -80.f);
        ads.OnInterstitialResult.SafeInvoke(result, Helpers::Ads::InterstitialRequest("level_complete"));
        EXPECT_EQ(Db("music_volume"), -80.f); // still off: the player's choice
        EXPECT_EQ(Db("effects_volume"), 0.f);

        ads.OnRewardedStarted.SafeInvoke(Helpers::Ads::RewardedRequest("success_view", "coin", ""));
        EXPECT_EQ(Db("effects_volume"), -80.f);
        ads.OnRewardedResult.SafeInvoke(result, Helpers::Ads::RewardedRequest("success_view", "coin", ""));
        EXPECT_EQ(Db("effects_volume"), 0.f);
    }
    // While muted the mix is silent though a voice plays.
    audio->Play(AudioType::Claim, true);
    Run(0.1f);
    // The voice loops and should peak near 0.5 * 0.8 = 0.4 while effects are on, which proves that
    // the silence below comes from muting and not from a clip that has ended.
    EXPECT_GT(Peak(), 0.3f);
    ads.OnInterstitialStarted.SafeInvoke(Helpers::Ads::InterstitialRequest("level_complete"));
    Run(0.1f);
    // Exactly zero is expected, although -80 dB taken as a plain gain of 0.0001 would leave about
    // 0.00004. The muted level has to count as full silence.
    EXPECT_EQ(Peak(), 0.f);
}

TEST_F(AudioManagerTest, ThePoolReusesIdleVoicesGrowsWhenAllAreBusyAndNeverShrinks) {
    struct Step {
        const char* what;
        std::function<void()> act;
        std::size_t pool;
        int voices; // mixer voices sounding after the step
    };
    // The steps share one manager and must run in this order, as each count builds on the one
    // before. The music step shows pool 2 but one voice, because the voice taken for the music is
    // silent until its load ends. With one claim playing and the music loading, both voices are
    // busy, so the next claim makes a third.
    const Step steps[] = {
        {"a kind without an entry does nothing", [&] { audio->Play(AudioType::Coin); }, 0, 0},
        {"a first claim takes a voice", [&] { audio->Play(AudioType::Claim); }, 1, 1},
        {"a second one while the first plays adds one", [&] { audio->Play(AudioType::Claim); }, 2, 2},
        {"both end", [&] { Run(0.3f); }, 2, 0},
        {"an idle voice is reused", [&] { audio->Play(AudioType::Claim); }, 2, 1},
        {"the music takes the other idle voice and loads its clip",
         [&] { audio->Play(AudioType::Chinese, true); }, 2, 1},
        {"a voice loading its clip counts as busy",
         [&] { EXPECT_TRUE(audio->IsPlaying(AudioType::Chinese)); }, 2, 1},
        {"so the next claim adds a voice", [&] { audio->Play(AudioType::Claim); }, 3, 2},
        {"the load lands and the music starts", [&] { Run(Frame); }, 3, 3},
        {"stopping everything keeps the voices",
         [&] {
             // Two claims are sounding by now, and one Stop by kind ends both.
             audio->Stop(AudioType::Claim);
             audio->Stop(AudioType::Chinese);
             Run(Frame);
         },
         3, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(audio->PoolSize(), s.pool);
        EXPECT_EQ(Voices(), s.voices);
    }
    EXPECT_FALSE(audio->IsPlaying(AudioType::Claim));
}

// Unlike a load from resources, a clip made when first played sounds in the same frame.
TEST_F(AudioManagerTest, ASynthesisedClipIsMadeAtItsFirstPlayOnTheSpotAndOnlyOnce) {
    Run(Frame);
    EXPECT_EQ(madeTaps, 0) << "nothing is made before it is played";
    audio->Play(AudioType::Tap);
    EXPECT_EQ(madeTaps, 1);
    // Checked before any frame is stepped, so the sound has to start inside Play itself.
    EXPECT_EQ(Voices(), 1);
    Run(0.2f);
    EXPECT_EQ(Voices(), 0);
    audio->Play(AudioType::Tap);
    EXPECT_EQ(Voices(), 1);
    EXPECT_EQ(madeTaps, 1) << "the clip made is kept";
}

// The load cannot be called back, so the stop has to be remembered until the clip arrives;
// otherwise music would start after the player had left it.
TEST_F(AudioManagerTest, AStopWhileTheClipLoadsKeepsTheSoundFromStartingWhenTheLoadEnds) {
    audio->Play(AudioType::Chinese, true);
    EXPECT_TRUE(audio->IsPlaying(AudioType::Chinese)); // loading counts
    bool stopped = false;
    audio->Stop(AudioType::Chinese, 0.5f, [&] { stopped = true; });
    EXPECT_FALSE(audio->IsPlaying(AudioType::Chinese));
    // Long enough for both the load and the half-second fade to be over, so a late start would
    // show up here.
    Run(1.f);
    EXPECT_EQ(loadedMusic, 1); // the load did end
    EXPECT_EQ(Voices(), 0);
    EXPECT_FALSE(audio->IsPlaying(AudioType::Chinese));
    EXPECT_EQ(Peak(), 0.f);
    EXPECT_TRUE(stopped);

    // Played again, it starts once its (cached) clip arrives, and only once.
    audio->Play(AudioType::Chinese, true);
    Run(2 * Frame);
    // One voice and not two: the play that was stopped earlier must not come back together with
    // the new one.
    EXPECT_EQ(Voices(), 1);
    EXPECT_GT(Peak(), 0.4f);
}

TEST_F(AudioManagerTest, AFadedStopFadesEveryVoiceTogetherAndCallsBackOnceAtTheEnd) {
    audio->Play(AudioType::Claim, true);
    audio->Play(AudioType::Claim, true);
    Run(0.1f);
    // Both looping claims add up: 2 * 0.5 * 0.8 = 0.8. They have to loop, since a clip of 0.2 s
    // would end before the fade does.
    EXPECT_NEAR(Peak(), 2 * 0.5f * 0.8f, 1e-3f);
    int calls = 0;
    audio->Stop(AudioType::Claim, 0.5f, [&] { ++calls; });
    // About halfway through the fade the peak should be near 0.4. The bounds of 0.2 and 0.6 leave
    // room for frame rounding but would catch a voice left at full volume beside a stopped one.
    Run(0.25f);
    EXPECT_TRUE(audio->IsPlaying(AudioType::Claim));
    EXPECT_LT(Peak(), 0.6f);
    EXPECT_GT(Peak(), 0.2f);
    EXPECT_EQ(calls, 0);
    // At least 0.6 s have now passed since the stop, beyond the 0.5 s fade, so the single callback
    // is due although two voices were faded.
    Run(0.35f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(audio->IsPlaying(AudioType::Claim));
    Run(0.1f);
    EXPECT_EQ(Peak(), 0.f);
    EXPECT_EQ(calls, 1);

    // With nothing to stop the callback still comes, on the next update.
    audio->Stop(AudioType::Claim, 0.f, [&] { ++calls; });
    Run(Frame);
    EXPECT_EQ(calls, 2);
}

// After two frames of a one-second fade the level is only about 0.4 * 0.067 = 0.03. After more
// than 1.1 s it must rest at the entry's 0.4 and not at the clip's own 0.5.
TEST_F(AudioManagerTest, AFadeInRisesFromSilenceToTheEntrysVolume) {
    audio->Play(AudioType::Claim, true, 1.f, 1.f);
    Run(2 * Frame);
    const float early = Peak();
    Run(0.5f);
    const float middle = Peak();
    Run(0.6f);
    EXPECT_LT(early, 0.1f);
    EXPECT_GT(middle, early);
    EXPECT_NEAR(Peak(), 0.5f * 0.8f, 1e-3f);
}

} // namespace

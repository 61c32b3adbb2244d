// The sound that really leaves the game: SDL's own audio device with its
// "disk" driver, which writes the mix to a file at the pace of a real device.
// The opening scene boots in real time (30 frames a second); the file then has
// sound while the music plays, silence while a simulated advertisement is up,
// sound again after it, and silence with music and sound switched off. Each
// phase is found in the file by how much the device had written when it began,
// not by the clock, so a device running late on a busy machine still lines up.

#include "Scenes/OpeningScene.h"
#include "TestFolder.h"
#include "TouchDriver.h"
#include "data/SettingsManager.h"
#include "flow/GameInstaller.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/EditorAds.h"
#include "services/HapticManager.h"

#include <Engine/Audio/AudioSystem.h>
#include <Engine/Core/Random.h>
#include <Engine/Core/Time.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Storage/Preferences.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Level {
    double rms = 0.0;
    float peak = 0.f;
};

// The level of the mix between two moments (seconds of sound into the file).
Level Measure(const std::vector<float>& samples, double from, double to) {
    const auto first = static_cast<std::size_t>(from * 48000.0) * 2;
    const auto last = std::min(samples.size(), static_cast<std::size_t>(to * 48000.0) * 2);
    Level l;
    if (last <= first)
        return l;
    double sum = 0.0;
    for (std::size_t i = first; i < last; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
        l.peak = std::max(l.peak, std::fabs(samples[i]));
    }
    l.rms = std::sqrt(sum / static_cast<double>(last - first));
    return l;
}

TEST(AudioOutputTest, TheMixIsHeardWhilePlayingAndSilentDuringAnAdvertisementAndWithTheSwitchesOff) {
    const std::filesystem::path dir = TestSupport::TestFolder("hallpass-audio-output");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    const std::string file = (dir / "mix.raw").string();
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    Engine::Platform::SetPersistentDataPath((dir / "data").string());
    Engine::Platform::SetDeviceIdentifierOverride([] { return std::string("audio-test-device"); });
    Engine::Storage::Preferences::Reload();
    Engine::Screen::Set(540, 960, 0.f);
    Engine::Random::Seed(1);
    Game::Managers::HapticManager::ResetForTests();
    Game::Installers::GameInstaller::MainContainer = nullptr;

    std::vector<float> samples;
    std::pair<double, double> windows[4]; // playing, ad, after it, switched off: seconds into the file
    // Seconds of sound the device has written so far (48 kHz stereo floats).
    auto written = [&file] {
        std::error_code error;
        const auto bytes = std::filesystem::file_size(file, error);
        return error ? 0.0 : static_cast<double>(bytes) / (48000.0 * 2 * sizeof(float));
    };
    {
        Engine::World world;
        using Kind = Engine::Audio::AudioSystem::DeviceKind;
        if (Engine::Audio::AudioSystem::Of(world).OpenDevice(Kind::Sdl) != Kind::Sdl)
            GTEST_SKIP() << "SDL's disk audio driver did not open";
        const Clock::time_point opened = Clock::now();
        auto now = [&] { return std::chrono::duration<double>(Clock::now() - opened).count(); };
        Content::Scenes::OpeningOptions options;
        options.loadGame = false; // the opening scene's music is enough; no room to build
        Content::Scenes::RegisterScenes(world, options);
        world.LoadSceneImmediate("Opening");
        HallPass::TouchDriver touch(world);
        auto& ads = world.ProjectContainer().Resolve<Helpers::Ads::AdManager>();
        auto& settings = world.ProjectContainer().Resolve<Helpers::User::SettingsManager>();

        // One frame every 1/30 s of real time. Each phase begins once the game is
        // there (by game time, which a slow frame holds back) and lasts a second of
        // real time; the mix is measured inside each phase by the real time it began.
        enum class Phase { Boot, Playing, Ad, After, Off, Done } phase = Phase::Boot;
        double began[5] = {};
        double writtenAt[6] = {}; // the file's length as each phase began, and at the end
        bool pressed = false;
        for (int frame = 1; phase != Phase::Done && frame < 900; ++frame) {
            const double t = now();
            const double inPhase = t - began[static_cast<int>(phase)];
            switch (phase) {
            case Phase::Boot: // the music has faded in (it starts at about 1.1 s, over 1 s)
                if (Engine::Time::Now() > 2.4f) {
                    phase = Phase::Playing;
                    began[1] = t;
                    writtenAt[1] = written();
                }
                break;
            case Phase::Playing:
                if (inPhase >= 1.0) {
                    ASSERT_TRUE(ads.IsRewardedReady());
                    ads.ShowRewardedAd(Helpers::Ads::RewardedRequest("debug", "debug", ""));
                    phase = Phase::Ad;
                    began[2] = t;
                    writtenAt[2] = written();
                }
                break;
            case Phase::Ad: // the simulator's "Complete" button, through the touch path
                if (inPhase >= 1.0 && !pressed) {
                    touch.Down(0, Helpers::Ads::EditorAds::CompleteButtonCentre());
                    pressed = true;
                } else if (pressed) {
                    touch.Up(0, Helpers::Ads::EditorAds::CompleteButtonCentre());
                    phase = Phase::After;
                    began[3] = t;
                    writtenAt[3] = written();
                }
                break;
            case Phase::After:
                if (inPhase >= 1.0) {
                    settings.MusicStateChanged(false);
                    settings.SoundStateChanged(false);
                    phase = Phase::Off;
                    began[4] = t;
                    writtenAt[4] = written();
                }
                break;
            case Phase::Off:
                if (inPhase >= 1.0) {
                    phase = Phase::Done;
                    writtenAt[5] = written();
                }
                break;
            case Phase::Done:
                break;
            }
            world.Step(1.f / 30.f);
            std::this_thread::sleep_until(opened + std::chrono::microseconds(frame * 33333));
        }
        ASSERT_EQ(phase, Phase::Done);
        // Past the change's own buffer and any fade, and before the next phase's sound.
        for (int i = 1; i < 5; ++i)
            windows[i - 1] = {writtenAt[i] + 0.25, std::min(writtenAt[i] + 0.85, writtenAt[i + 1])};
    }
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    ASSERT_TRUE(in) << "no mix written to " << file;
    samples.resize(static_cast<std::size_t>(in.tellg()) / sizeof(float));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * sizeof(float)));
    for (const auto& [from, to] : windows)
        ASSERT_GT(to - from, 0.2) << "the device wrote too little in a phase of a second";

    const Level playing = Measure(samples, windows[0].first, windows[0].second);
    const Level ad = Measure(samples, windows[1].first, windows[1].second);
    const Level after = Measure(samples, windows[2].first, windows[2].second);
    const Level off = Measure(samples, windows[3].first, windows[3].second);
    EXPECT_GT(playing.rms, 0.02) << "peak " << playing.peak;
    EXPECT_EQ(ad.peak, 0.f) << "rms " << ad.rms;
    EXPECT_GT(after.rms, 0.02) << "peak " << after.peak;
    EXPECT_EQ(off.peak, 0.f) << "rms " << off.rms;

    Engine::Storage::Preferences::Reload();
    Engine::Platform::SetDeviceIdentifierOverride({});
    Game::Managers::AnalyticsManager::Shutdown();
    Game::Managers::HapticManager::ResetForTests();
    std::filesystem::remove_all(dir);
}

} // namespace

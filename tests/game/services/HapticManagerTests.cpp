// Vibrations through the haptics seam, with a recording device: the settings
// switch, single pulses, and pulse trains on the task host (seconds of game time).

#include "../../engine/storage/TempFolder.h"
#include "data/SettingsManager.h"
#include "services/HapticManager.h"
#include "services/NotificationManager.h"

#include <Engine/Core/Time.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Sdk/Haptics.h>
#include <Engine/Storage/Preferences.h>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Game::Managers;
using Engine::Sdk::HapticPulse;

namespace {

// One call to the device. A negative time marks a call that was not a plain pulse.
struct Felt {
    HapticPulse pulse;
    float time;
};

// Holds references to the fixture's list and counter, so it must be removed from the haptics seam
// before they are destroyed; TearDown does that.
class RecordingDevice final : public Engine::Sdk::HapticDevice {
public:
    explicit RecordingDevice(std::vector<Felt>& felt, int& stops) : _felt(felt), _stops(stops) {}
    void Pulse(HapticPulse pulse) override { _felt.push_back({pulse, Engine::Time::Now()}); }
    // This call and PlayContinuous record an impossible time, so one that slips into a train
    // breaks the count or the spacing check.
    void Transient(float, float) override { _felt.push_back({HapticPulse::LightImpact, -2.f}); }
    void PlayContinuous(float, float, float) override { _felt.push_back({HapticPulse::Warning, -1.f}); }
    void StopContinuous() override { ++_stops; }
    std::string_view Name() const override { return "recording"; }

private:
    std::vector<Felt>& _felt;
    int& _stops;
};

class HapticTest : public ::testing::Test {
protected:
    StorageTest::TempFolder folder;
    Engine::World world;
    NotificationManager notifications;
    Helpers::User::SettingsManager settings;
    std::vector<Felt> felt;
    int stops = 0;
    static constexpr float Step = 0.01f; // fine steps, so train timing is exact to the step

    // The data path is set before the preferences reload, so the settings come from this test's
    // folder and not from an earlier run. The settings are ready before a test passes them to
    // HapticManager::Initialize, which each test calls itself so it can act before that.
    void SetUp() override {
        Engine::Platform::SetPersistentDataPath(folder.Path());
        Engine::Storage::Preferences::Reload();
        HapticManager::ResetForTests();
        Engine::Sdk::Haptics::SetDevice(std::make_unique<RecordingDevice>(felt, stops));
        settings.OnInstaller(notifications);
        settings.Initialize();
    }
    void TearDown() override {
        Engine::Sdk::Haptics::SetDevice(nullptr);
        HapticManager::ResetForTests();
        Engine::Storage::Preferences::Reload();
    }
    // The small margin absorbs float error in the running sum, which could otherwise add a step:
    // Run(0.02f) makes two steps of 0.01.
    void Run(float seconds) {
        for (float t = 0.f; t < seconds - 1e-5f; t += Step)
            world.Step(Step);
    }
};

TEST_F(HapticTest, PulseTrainsPlayTwentyPulsesASecondForTheirDuration) {
    HapticManager::Initialize(settings, *settings.Settings());
    struct Case {
        float duration;
        std::size_t pulses;
    };
    // Pulses are 0.05 s apart and the first comes at once, so the count is the duration divided by
    // 0.05, rounded up, with at least one. 0.06 s gives 2 and 0.4 s gives 8, while a pulse due
    // exactly at the end, as with 0.05 s, is not played.
    const Case cases[] = {{0.f, 1}, {0.01f, 1}, {0.05f, 1}, {0.06f, 2}, {0.4f, 8}, {1.f, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        felt.clear();
        world.Step(Step);
        HapticManager::LightImpact(c.duration, true);
        // Runs 0.3 s past the end, long enough for six surplus pulses to show up in the count.
        Run(c.duration + 0.3f);
        ASSERT_EQ(felt.size(), c.pulses);
        for (std::size_t i = 0; i < felt.size(); ++i) {
            EXPECT_EQ(felt[i].pulse, HapticPulse::LightImpact);
            if (i > 0) {
                // The tolerance is a tenth of a step, so a pulse one step early or late fails.
                EXPECT_NEAR(felt[i].time - felt[i - 1].time, 0.05f, 1e-3f) << i;
            }
        }
    }
}

TEST_F(HapticTest, EachNamedCallPlaysItsKindOnce) {
    HapticManager::Initialize(settings, *settings.Settings());
    HapticManager::Selection();
    HapticManager::MediumImpact();
    HapticManager::HeavyImpact();
    HapticManager::Warning();
    ASSERT_EQ(felt.size(), 4u);
    EXPECT_EQ(felt[0].pulse, HapticPulse::Selection);
    EXPECT_EQ(felt[1].pulse, HapticPulse::MediumImpact);
    EXPECT_EQ(felt[2].pulse, HapticPulse::HeavyImpact);
    EXPECT_EQ(felt[3].pulse, HapticPulse::Warning);
}

TEST_F(HapticTest, VibrationOffStopsEveryPulseAndOnTakesEffectForTheNextCall) {
    HapticManager::Selection(); // before Initialize: nothing
    EXPECT_TRUE(felt.empty());
    // Switched off before Initialize, so the manager has to take up the current state and not just
    // later changes.
    settings.VibrationStateChanged(false);
    HapticManager::Initialize(settings, *settings.Settings());
    HapticManager::Selection();
    HapticManager::MediumImpact();
    HapticManager::LightImpact(0.4f, false);
    HapticManager::PlayContinuous(1.f, HapticKind::LightImpact);
    // Longer than the 0.4 s train, so its later pulses would be caught as well as its first.
    Run(0.6f);
    EXPECT_TRUE(felt.empty());
    EXPECT_GE(HapticManager::Requests().size(), 4u); // still recorded as asked

    settings.VibrationStateChanged(true);
    HapticManager::HeavyImpact();
    EXPECT_EQ(felt.size(), 1u);

    // Switched off in the middle of a train: the rest of it is not felt.
    felt.clear();
    HapticManager::LightImpact(1.f, true);
    Run(0.2f);
    const std::size_t before = felt.size();
    EXPECT_GE(before, 4u);
    settings.VibrationStateChanged(false);
    // The train has about 0.8 s left, which would be some 16 pulses if the switch were read only
    // at its start.
    Run(1.f);
    EXPECT_EQ(felt.size(), before);
}

TEST_F(HapticTest, TwoTrainsBothRunAndStopContinuousStopsOnlyTheLast) {
    HapticManager::Initialize(settings, *settings.Settings());
    HapticManager::LightImpact(0.5f, true); // 10 pulses
    HapticManager::LightImpact(0.5f, true);
    Run(0.7f);
    EXPECT_EQ(felt.size(), 20u);

    felt.clear();
    HapticManager::LightImpact(0.5f, true);
    // The second train starts 0.02 s after the first and the stop comes 0.02 s later. Both have
    // then played just their first pulse, as the next are due 0.05 s after each start.
    Run(0.02f);
    HapticManager::LightImpact(0.5f, true);
    Run(0.02f);
    HapticManager::StopContinuous();
    Run(0.7f);
    EXPECT_EQ(felt.size(), 11u); // the first train's 10 and the second's first pulse
    EXPECT_EQ(stops, 1);
}

} // namespace

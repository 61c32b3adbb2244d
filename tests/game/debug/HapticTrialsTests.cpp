// The console's haptics trials: single pulses and transients reach the device
// whatever the vibration switch says; the repeating trial is the manager's own
// train of the chosen kind, under the switch.

#include "../../engine/storage/TempFolder.h"
#include "data/SettingsManager.h"
#include "debug/HapticTrials.h"
#include "services/HapticManager.h"
#include "services/NotificationManager.h"

#include <Engine/Core/World.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Sdk/Haptics.h>
#include <Engine/Storage/Preferences.h>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace {

using Engine::Sdk::HapticPulse;
using Game::Managers::HapticKind;
using Game::Managers::HapticManager;

// One call on the device. A plain pulse fills in only the first field, so transient stays false
// and both strengths stay 0.
struct Felt {
    HapticPulse pulse = HapticPulse::LightImpact;
    bool transient = false;
    float intensity = 0.f, sharpness = 0.f;
};

// Writes into a vector owned by the test, because the device itself is handed over to Haptics. The
// vector must outlive the device.
class FeltDevice final : public Engine::Sdk::HapticDevice {
public:
    explicit FeltDevice(std::vector<Felt>& felt) : _felt(felt) {}
    void Pulse(HapticPulse pulse) override { _felt.push_back({pulse}); }
    void Transient(float intensity, float sharpness) override {
        _felt.push_back({HapticPulse::LightImpact, true, intensity, sharpness});
    }
    // Continuous effects leave no record, so the sizes checked below count pulses and transients
    // alone.
    void PlayContinuous(float, float, float) override {}
    void StopContinuous() override {}
    std::string_view Name() const override { return "felt"; }

private:
    std::vector<Felt>& _felt;
};

TEST(HapticTrials, PulsesIgnoreTheSwitchAndTheRepeatingTrialIsTheManagersTrain) {
    StorageTest::TempFolder folder;
    // The path is set before the reload, so that preferences are read from the temporary folder.
    Engine::Platform::SetPersistentDataPath(folder.Path());
    Engine::Storage::Preferences::Reload();
    HapticManager::ResetForTests();
    std::vector<Felt> felt;
    Engine::Sdk::Haptics::SetDevice(std::make_unique<FeltDevice>(felt));
    Engine::World world;
    Game::Managers::NotificationManager notifications;
    Helpers::User::SettingsManager settings;
    settings.OnInstaller(notifications);
    settings.Initialize();
    settings.VibrationStateChanged(false);
    HapticManager::Initialize(settings, *settings.Settings());
    // Steps in hundredths of a second; 1.2 seconds is about 120 steps, enough to run past the end
    // of a one-second train.
    auto run = [&world](float seconds) {
        for (float t = 0.f; t < seconds; t += 0.01f)
            world.Step(0.01f);
    };

    Game::Debug::PulseIgnoringSetting(HapticKind::HeavyImpact);
    Game::Debug::TransientIgnoringSetting(0.8f, 2.f); // out of range: clamped
    Game::Debug::TransientIgnoringSetting(std::numeric_limits<float>::quiet_NaN(), 0.25f);
    // Stops the test on a wrong count, since the lines below index three records.
    ASSERT_EQ(felt.size(), 3u);
    EXPECT_EQ(felt[0].pulse, HapticPulse::HeavyImpact);
    EXPECT_FALSE(felt[0].transient);
    EXPECT_TRUE(felt[1].transient);
    EXPECT_FLOAT_EQ(felt[1].intensity, 0.8f);
    // Sharpness 2 comes down to the upper limit of 1, while 0.8 passes unchanged.
    EXPECT_FLOAT_EQ(felt[1].sharpness, 1.f);
    // NaN fails every ordered comparison, so a plain clamp could let it through; here it has to
    // arrive as 0.
    EXPECT_FLOAT_EQ(felt[2].intensity, 0.f);
    EXPECT_FLOAT_EQ(felt[2].sharpness, 0.25f);

    Game::Debug::RepeatThroughManager(HapticKind::Selection, 1.f);
    run(1.2f);
    EXPECT_EQ(felt.size(), 3u) << "the train is the manager's: the switch is off";
    felt.clear();
    settings.VibrationStateChanged(true);
    Game::Debug::RepeatThroughManager(HapticKind::Selection, 1.f);
    run(1.2f);
    // The extra 0.2 seconds would show up as more than 20 pulses if the train did not stop.
    ASSERT_EQ(felt.size(), 20u) << "a second of pulses, 20 a second";
    EXPECT_EQ(felt.back().pulse, HapticPulse::Selection);

    // The device refers to the local vector, so it is removed before that vector goes out of
    // scope.
    Engine::Sdk::Haptics::SetDevice(nullptr);
    HapticManager::ResetForTests();
    Engine::Storage::Preferences::Reload();
}

} // namespace

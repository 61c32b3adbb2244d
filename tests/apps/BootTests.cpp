// The start-up of a run, in process with the real scenes on a fresh data
// folder: the boot's steps in order behind the loading bar, the update check
// (optional, necessary, put off and remembered across runs), the settings a
// run starts with, and the start screen's touches.

#include "Autoplay.h"
#include "Scenes/OpeningScene.h"
#include "TestFolder.h"
#include "TouchDriver.h"
#include "data/SettingsManager.h"
#include "flow/GameInstaller.h"
#include "flow/GameStateManager.h"
#include "services/AnalyticsManager.h"
#include "services/HapticManager.h"
#include "services/NotificationManager.h"
#include "ui/OpeningView.h"
#include "ui/PopupController.h"
#include "ui/UpdatePopup.h"
#include "ui/ZephSlider.h"

#include <Engine/Audio/AudioSystem.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/Random.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Sdk/RemoteConfig.h>
#include <Engine/Storage/Preferences.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Game::Managers::GameState;

// Log lines with the frame they were written in.
struct FrameLog final : Engine::LogSink {
    // The text is copied out of the log entry, so a line can still be searched after the call that
    // wrote it has returned.
    struct Line {
        std::uint64_t frame;
        std::string message;
    };
    std::vector<Line> lines;
    void Write(const Engine::LogEntry& e) override { lines.push_back({e.frame, std::string(e.message)}); }
    // Index of the first line at or after `from` holding `text`, or -1.
    int Find(const std::string& text, int from = 0) const {
        // The search includes the line at `from` itself, so passing the last index found gives the
        // same line again if it matches; add 1 to look strictly after it. A start past the end
        // gives -1.
        for (int i = from; i < static_cast<int>(lines.size()); ++i)
            if (lines[static_cast<std::size_t>(i)].message.find(text) != std::string::npos)
                return i;
        return -1;
    }
};

// The constructor prepares only what belongs to the whole process; no world exists until a test
// calls Start. That lets a test publish a version or choose a platform first, and start several
// runs on one data folder.
class BootTest : public ::testing::Test {
protected:
    BootTest() {
        _dir = TestSupport::TestFolder(
            "hallpass-boot-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        Engine::Platform::SetPersistentDataPath(_dir.string());
        Engine::Platform::SetDeviceIdentifierOverride([] { return std::string("boot-test-device"); });
        // Links are recorded instead of opened, and true reports them as handled. The opener holds
        // `this`, so the destructor has to take it away again.
        Engine::Platform::SetURLOpener([this](std::string_view url) {
            opened.emplace_back(url);
            return true;
        });
        Engine::Screen::Set(540, 960, 0.f);
        Engine::Random::Seed(1);
        // The log owns the sink; the pointer kept here serves to read its lines and to remove it
        // at the end.
        _sink = Engine::Log::AddSink(std::make_unique<FrameLog>());
    }
    ~BootTest() override {
        // The world is destroyed before the sink is removed and the process-wide state is put
        // back, so whatever it does on its way out still meets the setup it ran with. The data
        // folder goes last.
        world.reset();
        Game::Installers::GameInstaller::MainContainer = nullptr;
        Engine::Log::RemoveSink(_sink);
        Engine::Sdk::RemoteConfig::Instance().Clear();
        Engine::Platform::SetURLOpener({});
        Engine::Platform::SetDeviceIdentifierOverride({});
        // The test of the necessary update switches to Android, and the platform would otherwise
        // stay that way for the tests that follow.
        Engine::Platform::SetCurrent(Engine::RuntimePlatform::Linux);
        Engine::Storage::Preferences::Reload();
        Game::Managers::AnalyticsManager::Shutdown();
        Game::Managers::HapticManager::ResetForTests();
        std::filesystem::remove_all(_dir);
    }

    // A run of the game: a new world on the same data folder.
    void Start() {
        // The old world has to be gone before the static state below is reset; its destruction
        // could otherwise touch what the new run starts with.
        world.reset();
        Game::Installers::GameInstaller::MainContainer = nullptr; // went with the last run's game scene
        Game::Managers::HapticManager::ResetForTests();
        // Together with the reset of the haptics this makes the new run depend on what the last
        // one stored, not on what is still in memory.
        Engine::Storage::Preferences::Reload();
        // Each run is searched from index 0, so a line of an earlier run must not be found in a
        // later one.
        log().lines.clear();
        world = std::make_unique<Engine::World>();
        world->SetDeterministicClock(true);
        // The mixer can be asked for its volumes and playing sounds with the null device, so no
        // sound hardware is needed.
        Engine::Audio::AudioSystem::Of(*world).OpenDevice(Engine::Audio::AudioSystem::DeviceKind::Null);
        Content::Scenes::RegisterScenes(*world, {});
        world->LoadSceneImmediate("Opening");
    }
    // Returns the number of frames stepped, not whether the condition was met: a result equal to
    // the limit can mean either, as the condition may come true on the last step. Callers
    // therefore check the condition again afterwards.
    template <class F> int RunUntil(F done, int limit) {
        int frames = 0;
        while (frames < limit && !done()) {
            world->Step(1.f / 30.f);
            ++frames;
        }
        return frames;
    }
    // Null until the game scene is both loaded and active, so during the boot, or behind an update
    // popup, the run does not count as being at the start screen.
    Game::Managers::GameStateManager* StateMachine() {
        Engine::Container* c = Game::Installers::GameInstaller::MainContainer;
        return c && world->HasScene("Game") && world->ActiveScene().Name() == "Game"
                   ? c->TryResolve<Game::Managers::GameStateManager>()
                   : nullptr;
    }
    bool AtStartScreen() {
        auto* gsm = StateMachine();
        return gsm && gsm->CurrentState() == GameState::GameView;
    }
    // Looked up anew at each call, because Start replaces the world and the popup with it; `true`
    // finds it while it is still hidden.
    Game::UI::UpdatePopup* Popup() { return world->FindObjectOfType<Game::UI::UpdatePopup>(true); }
    // The value of latest_version is itself JSON held in a string, which is why its quotes are
    // escaped. Status 0 offers the update and 1 requires it; with 1 the inner text reads
    // {"android_version":"9.9.9","android_status":1, and the same for iOS}.
    static void PublishVersion(int status) {
        Engine::Sdk::RemoteConfig::Instance().LoadText(
            R"({"latest_version": "{\"android_version\":\"9.9.9\",\"android_status\":)" +
            std::to_string(status) + R"(,\"ios_version\":\"9.9.9\",\"ios_status\":)" +
            std::to_string(status) + "}\"}");
    }
    // Starts at 1, a level that no test expects, so a parameter that is not found cannot pass for
    // 0 or -80 dB.
    float MixerDb(const char* parameter) {
        float db = 1.f;
        EXPECT_TRUE(Engine::Audio::AudioSystem::Of(*world).GetMixer().GetFloat(parameter, db));
        return db;
    }
    // The cast holds because _sink is only ever set to the FrameLog made in the constructor.
    FrameLog& log() { return *static_cast<FrameLog*>(_sink); }

    std::unique_ptr<Engine::World> world;
    std::vector<std::string> opened;

private:
    std::filesystem::path _dir;
    Engine::LogSink* _sink = nullptr;
};

TEST_F(BootTest, TheServicesComeUpInOrderBehindABarThatTakesHalfASecondPerStep) {
    Start();
    // A Ref tests false once the slider is destroyed, so the sampling below can go on past the
    // change of scene.
    Engine::Ref<Game::UI::ZephSlider> bar = world->FindObjectOfType<Game::UI::ZephSlider>(true);
    ASSERT_TRUE(bar);
    std::vector<float> values;
    // The condition doubles as a probe: it runs once before each frame, so it collects the bar's
    // value frame by frame until the start screen shows.
    const int frames = RunUntil(
        [&] {
            if (bar) // gone with the opening scene
                values.push_back(bar->GetValue());
            return AtStartScreen();
        },
        200);
    ASSERT_TRUE(AtStartScreen()) << "no start screen after " << frames << " frames";

    const char* order[] = {"Boot: configuration", "Loading bar at 0.3", "Boot: player data",
                           "Loading bar at 0.6",  "Boot: ads",          "Boot: settings",
                           "Boot: audio",         "Boot: haptics",      "Boot: notifications",
                           "Loading bar at 1.0",  "Boot: update check", "Loading Scene => Game"};
    int at = 0;
    std::vector<std::uint64_t> frameOf;
    for (const char* step : order) {
        // Each search begins at the line found for the step before, so a step logged too early is
        // not found and fails here. The assertion also stops a -1 from being used as an index
        // below.
        at = log().Find(step, at);
        ASSERT_GE(at, 0) << "missing or out of order: " << step;
        frameOf.push_back(log().lines[static_cast<std::size_t>(at)].frame);
    }
    // Each bar animation runs at least 0.5 s: 15 frames and more at 30 a second.
    EXPECT_GE(frameOf[1] - frameOf[0], 15u);
    EXPECT_GE(frameOf[3] - frameOf[2], 15u);
    EXPECT_GE(frameOf[9] - frameOf[8], 15u);
    // Three animations of 15 frames with up to two frames of slack each: 3 x 17 = 51 frames from
    // the first step to the full bar.
    EXPECT_LE(frameOf[9] - frameOf[0], 3u * 17u); // and not much longer
    // The bar only rises, through every step's value, and ends full.
    for (std::size_t i = 1; i < values.size(); ++i)
        ASSERT_GE(values[i], values[i - 1]) << i;
    // The floats are compared exactly, so the bar has to land on each step's value and not merely
    // pass it between two frames.
    for (float step : {0.3f, 0.6f, 1.f})
        EXPECT_NE(std::find(values.begin(), values.end(), step), values.end()) << step;
    EXPECT_LT(log().Find("Update popup shown"), 0);
    // The music plays from the boot on.
    EXPECT_GE(Engine::Audio::AudioSystem::Of(*world).GetMixer().PlayingCount(), 1);
}

TEST_F(BootTest, NothingIsScheduledThoughTheConfigurationHoldsNotifications) {
    Start();
    RunUntil([&] { return AtStartScreen(); }, 200);
    ASSERT_TRUE(AtStartScreen());
    Engine::Container& app = world->ProjectContainer();
    auto& notifications = app.Resolve<Game::Managers::NotificationManager>();
    auto& settings = app.Resolve<Helpers::User::SettingsManager>();
    // The switch is on, so the empty list below does not come from notifications being turned off.
    EXPECT_TRUE(settings.Settings()->Notification);
    EXPECT_TRUE(notifications.GetNotificationDatas().empty());
    // Leaving out the first letter matches both "Notification" and "notification". The search
    // starts one line after the boot step, whose own text would match.
    EXPECT_LT(log().Find("otification", log().Find("Boot: notifications") + 1), 0)
        << "no line about a notification";
}

TEST_F(BootTest, AnOptionalUpdateIsOfferedOncePerVersionAndLaterGoesOnToTheGame) {
    // Published before the start, because the boot's update check reads the configuration during
    // the run.
    PublishVersion(0);
    Start();
    RunUntil([&] { return Popup()->IsShown(); }, 200);
    ASSERT_TRUE(Popup()->IsShown());
    EXPECT_FALSE(Popup()->IsRequired());
    // Two more seconds of frames give the game scene time to load if the popup did not hold it
    // back.
    RunUntil([&] { return AtStartScreen(); }, 60);
    EXPECT_FALSE(AtStartScreen()) << "the game does not load behind the popup";

    {
        // Answers "later" through the touch path; gone before the next run replaces the world.
        HallPass::AutoplayBot bot(*world);
        RunUntil([&] { return AtStartScreen(); }, 200);
    }
    EXPECT_TRUE(AtStartScreen());
    EXPECT_GE(log().Find("Update put off (later)"), 0);

    // The next run, with 9.9.9 still the latest, goes straight to the game.
    Start();
    RunUntil([&] { return AtStartScreen(); }, 200);
    EXPECT_TRUE(AtStartScreen());
    EXPECT_LT(log().Find("Update popup shown"), 0);
}

TEST_F(BootTest, ANecessaryUpdateNeverLoadsTheGameAndTheButtonOpensTheStorePage) {
    struct Case {
        Engine::RuntimePlatform platform;
        const char* link;
        const char* logged;
    };
    // The link reaches the opener on both platforms; what differs is the link itself and the line
    // logged for it.
    const Case cases[] = {
        {Engine::RuntimePlatform::Linux, "https://hallpassheist.example/download", "cannot open on Linux"},
        {Engine::RuntimePlatform::Android, "market://details?id=com.hallpassheist.game",
         "Store link handed to the URL opener: market://details?id=com.hallpassheist.game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Engine::Platform::Name(c.platform));
        // Set before Start, so that the whole run, with its update check and its store link, sees
        // this platform.
        Engine::Platform::SetCurrent(c.platform);
        PublishVersion(1);
        // Emptied for each case, so the comparison below requires exactly one link, from this
        // case's tap.
        opened.clear();
        Start();
        HallPass::AutoplayBot bot(*world); // has no answer to a necessary update
        RunUntil([&] { return Popup()->IsShown(); }, 200);
        ASSERT_TRUE(Popup()->IsShown());
        EXPECT_TRUE(Popup()->IsRequired());
        Popup()->UpdateTapped();
        // As many frames as a full boot is given in the other tests, so a game scene that was
        // going to load would be there by now.
        RunUntil([] { return false; }, 200);
        EXPECT_EQ(StateMachine(), nullptr) << "the game scene loaded";
        EXPECT_TRUE(Popup()->IsShown()); // stays
        EXPECT_EQ(opened, std::vector<std::string>{c.link});
        EXPECT_GE(log().Find(c.logged), 0);
    }
}

TEST_F(BootTest, TheSwitchesOfOneRunAreTheMixerAndVibrationOfTheNext) {
    Start();
    RunUntil([&] { return AtStartScreen(); }, 200);
    // The default is checked first, at 0 dB, so the -80 dB further down can be put down to the
    // switch.
    EXPECT_EQ(MixerDb("music_volume"), 0.f);
    auto& settings = world->ProjectContainer().Resolve<Helpers::User::SettingsManager>();
    settings.MusicStateChanged(false);
    settings.VibrationStateChanged(false);
    EXPECT_EQ(MixerDb("music_volume"), -80.f);
    EXPECT_FALSE(Game::Managers::HapticManager::Enabled());

    // Start resets the haptics, so vibration being off in this second run can only come from the
    // stored settings.
    Start();
    RunUntil([&] { return AtStartScreen(); }, 200);
    // The text is compared whole: the two switches changed are false, and the two left alone are
    // still written as true.
    EXPECT_EQ(
        Engine::Storage::Preferences::GetString("settings"),
        R"({"music_state":false,"effects_state":true,"notification_state":true,"vibration_state":false})");
    EXPECT_EQ(MixerDb("music_volume"), -80.f);
    EXPECT_EQ(MixerDb("effects_volume"), 0.f);
    EXPECT_FALSE(Game::Managers::HapticManager::Enabled());
}

TEST_F(BootTest, TheStartScreensTextsPassTouchesOnAndTheSettingsButtonOpensThePopup) {
    Start();
    RunUntil([&] { return AtStartScreen(); }, 200);
    ASSERT_TRUE(AtStartScreen());
    RunUntil([] { return false; }, 10); // the overlay has gone
    HallPass::TouchDriver touch(*world);
    // A tap is held for two frames and followed by two more, so press and release fall in
    // different frames and both are handled before the checks.
    auto tap = [&](Engine::Vector2 at) {
        touch.Down(0, at);
        RunUntil([] { return false; }, 2);
        touch.Up(0, at);
        RunUntil([] { return false; }, 2);
    };
    // The settings button (top left): the popup opens and the level waits.
    tap({127.f, 960.f - 272.f}); // the gear: 255 x 585 canvas units in from the top left
    auto* popups = world->FindObjectOfType<Game::Views::PopupController>();
    ASSERT_NE(popups, nullptr);
    ASSERT_NE(popups->CurrentPopup(), nullptr);
    EXPECT_EQ(popups->CurrentPopup()->Type(), Game::Views::PopupType::Settings);
    // Lets the popup finish opening, so the next tap lands on it and shows that it keeps touches
    // from the start screen behind.
    RunUntil([] { return false; }, 20);
    tap({270.f, 480.f}); // inside the popup
    EXPECT_TRUE(AtStartScreen());
    popups->CurrentPopup()->OnCloseClicked();
    // Closing takes some frames too; the controller reports no current popup only after them.
    RunUntil([] { return false; }, 20);
    EXPECT_EQ(popups->CurrentPopup(), nullptr);
    EXPECT_TRUE(AtStartScreen());

    // "Touch to steal!" itself, 150 points above the bottom: the level starts.
    tap({270.f, 150.f});
    EXPECT_EQ(StateMachine()->CurrentState(), GameState::Level);
}

TEST_F(BootTest, TouchingTheLevelLabelStartsTheLevel) {
    Start();
    RunUntil([&] { return AtStartScreen(); }, 200);
    RunUntil([] { return false; }, 10);
    HallPass::TouchDriver touch(*world);
    // There is no release here: the press alone, within a single frame, starts the level. Screen
    // heights count from the bottom, so this is y = 850.
    touch.Down(0, {270.f, 960.f - 110.f});
    world->Step(1.f / 30.f);
    EXPECT_EQ(StateMachine()->CurrentState(), GameState::Level);
}

TEST_F(BootTest, TheGameScenesContainerIsForgottenWithItsWorld) {
    Start();
    RunUntil([&] { return AtStartScreen(); }, 200);
    // The pointer must be set first, or finding it null below would prove nothing. Start and the
    // destructor also clear it by hand, so this is the one place that shows the world's end doing
    // it.
    ASSERT_NE(Game::Installers::GameInstaller::MainContainer, nullptr);
    world.reset();
    EXPECT_EQ(Game::Installers::GameInstaller::MainContainer, nullptr);
}

} // namespace

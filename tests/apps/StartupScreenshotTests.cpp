// Screenshots of the start-up, drawn offscreen exactly as in a window: the
// splash, the loading bar half-way, the optional and the necessary update
// panel, and the game scene's settings and rate-us popups. The PNGs stay in
// the build tree for a person to look at.

#include "Boot.h"
#include "KeepLibrariesLoaded.h"
#include "flow/GameInstaller.h"
#include "flow/GameStateManager.h"
#include "services/AnalyticsManager.h"
#include "services/HapticManager.h"
#include "ui/PopupController.h"
#include "ui/UpdatePopup.h"
#include "ui/ZephSlider.h"

#include <Engine/App/Application.h>
#include <Engine/Core/Random.h>
#include <Engine/Core/Time.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Platform/SdlBackend.h>
#include <Engine/Sdk/RemoteConfig.h>
#include <Engine/Storage/Preferences.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#ifndef HALLPASS_SCREENSHOT_DIR
// Runs the complete game through real frames without a visible window and saves chosen frames as
// PNGs. Run is the shared harness: it resets process-wide state, boots the game, asks the test's
// callback for a file name frame by frame until enough shots are requested, then checks the files
// and puts the globals back. One test walks through loading and two popups; the other two wait for
// the update panel. Those two must publish their version before calling Run, because the game
// boots inside it and remote config is cleared at its end.
#define HALLPASS_SCREENSHOT_DIR "screenshots"
#endif

namespace {

using Game::Managers::GameState;

class StartupScreenshotTest : public ::testing::Test {
protected:
    // With the fallback value this path is relative, so the pictures land under the directory the
    // test is started from.
    const std::filesystem::path out = HALLPASS_SCREENSHOT_DIR;

    // Runs the game offscreen on a fresh data folder; `moment` is asked every
    // frame and returns a file to take the next drawn frame to, or nothing.
    // Returns the files written.
    std::vector<std::string> Run(const char* name, const std::function<std::string(Engine::World&)>& moment,
                                 std::size_t shots) {
        std::filesystem::create_directories(out);
        const std::filesystem::path data = out / (std::string("data-") + name);
        std::filesystem::remove_all(data);
        Engine::Platform::SetPersistentDataPath(data.string());
        Engine::Platform::SetDeviceIdentifierOverride([] { return std::string("screenshot-device"); });
        // Has to follow the change of data path, so that preferences held from an earlier test in
        // this process give way to the emptied folder.
        Engine::Storage::Preferences::Reload();
        Engine::Random::Seed(3);
        Game::Managers::HapticManager::ResetForTests();
        Game::Installers::GameInstaller::MainContainer = nullptr;
        Engine::ApplicationConfig config;
        config.offscreen = true;
        auto backend = std::make_unique<Engine::SdlBackend>();
        // Taken before the move below: the application owns the backend from then on, and this
        // pointer is good only while app lives.
        Engine::SdlBackend* sdl = backend.get();
        Engine::Application app(config, std::move(backend));
        std::string error;
        EXPECT_TRUE(app.Initialize(error)) << error;
        TestSupport::KeepLibrariesLoaded();
        HallPass::Boot(app.GetWorld(), HallPass::Options{});
        std::vector<std::string> files;
        int after = 0;
        app.Run([&](Engine::World& world) {
            // With shots = 1, the frame that requests the file fills the list, the next raises
            // after to 1 and goes on, and the one after that raises it to 2 and stops.
            if (files.size() < shots) {
                std::string file = moment(world);
                if (!file.empty()) {
                    file = (out / file).string();
                    // A picture left by an earlier run would otherwise satisfy the existence check
                    // below.
                    std::filesystem::remove(file);
                    sdl->RequestScreenshot(file);
                    files.push_back(file);
                }
            } else if (++after > 1) { // the last one is written when its frame is shown
                return true;
            }
            // A moment that never comes ends the run here, and the count of files then fails the
            // test instead of the loop hanging.
            return Engine::Time::FrameCount() > 900;
        });
        EXPECT_EQ(sdl->ScreenshotFailures(), 0);
        EXPECT_EQ(files.size(), shots);
        for (const std::string& file : files) {
            EXPECT_TRUE(std::filesystem::exists(file)) << file;
            if (std::filesystem::exists(file)) {
                EXPECT_GT(std::filesystem::file_size(file), 10000u) << file << " looks empty";
            }
        }
        Engine::Platform::SetDeviceIdentifierOverride({});
        Engine::Sdk::RemoteConfig::Instance().Clear();
        Game::Managers::AnalyticsManager::Shutdown();
        Game::Managers::HapticManager::ResetForTests();
        // StateMachine reads this global, so a later run gets null until its own container is
        // installed.
        Game::Installers::GameInstaller::MainContainer = nullptr;
        return files;
    }
    // Null until the container is set and can resolve the state machine, so callers ask again each
    // frame.
    static Game::Managers::GameStateManager* StateMachine() {
        Engine::Container* c = Game::Installers::GameInstaller::MainContainer;
        return c ? c->TryResolve<Game::Managers::GameStateManager>() : nullptr;
    }
    // The value of latest_version is itself JSON inside a string, hence the backslashes. Status 1
    // decodes to android_status 1 and ios_status 1, both with version 9.9.9, so the result doesn't
    // depend on which platform's fields are read.
    static void PublishVersion(int status) {
        Engine::Sdk::RemoteConfig::Instance().LoadText(
            R"({"latest_version": "{\"android_version\":\"9.9.9\",\"android_status\":)" +
            std::to_string(status) + R"(,\"ios_version\":\"9.9.9\",\"ios_status\":)" +
            std::to_string(status) + "}\"}");
    }
    // The update panel, some 0.6 s after it began to open.
    static std::function<std::string(Engine::World&)> UpdatePanel(const char* file) {
        // The count lives in the closure and rises only in frames where the panel is shown;
        // testing for exactly 18 gives the file once.
        return [file, since = 0](Engine::World& world) mutable -> std::string {
            auto* popup = world.FindObjectOfType<Game::UI::UpdatePopup>();
            if (popup && popup->IsShown() && ++since == 18)
                return file;
            return {};
        };
    }
};

TEST_F(StartupScreenshotTest, SplashLoadingBarAndThePopupsOfTheGameScene) {
    // -1 means the game scene has not been reached; from then on it counts callbacks.
    int startFrames = -1;
    bool splash = false, loading = false;
    Engine::Ref<Game::Views::PopupController> popups;
    Run(
        "popups",
        [&](Engine::World& world) -> std::string {
            // Moments by the bar, not by frame numbers: drawn frames take their own time.
            if (auto* bar = world.FindObjectOfType<Game::UI::ZephSlider>();
                bar && !loading && bar->GetValue() >= 0.45f) {
                loading = true;
                return "loading_bar.png"; // half-way, the splash still fading in
            }
            // Only one file can be returned per frame. A bar jumping from 0.4 to 0.8 gives the
            // loading shot now and the splash in the next frame, if the bar is still there.
            if (auto* bar = world.FindObjectOfType<Game::UI::ZephSlider>();
                bar && !splash && bar->GetValue() >= 0.75f) {
                splash = true;
                return "splash.png"; // faded in after its second
            }
            auto* gsm = StateMachine();
            if (gsm && gsm->CurrentState() == GameState::GameView && startFrames < 0) {
                startFrames = 0;
                popups = world.FindObjectOfType<Game::Views::PopupController>();
            }
            if (startFrames < 0 || !popups)
                return {};
            ++startFrames;
            if (startFrames == 10)
                popups->Present(std::make_shared<Game::Views::PopupRequest>(Game::Views::PopupType::Settings),
                                false);
            if (startFrames == 35)
                return "settings_popup.png";
            // Closing waits one callback after the request, so the requested frame still shows the
            // panel.
            if (startFrames == 36 && popups->CurrentPopup())
                popups->CurrentPopup()->OnCloseClicked();
            if (startFrames == 37)
                popups->Present(std::make_shared<Game::Views::PopupRequest>(Game::Views::PopupType::RateUs),
                                true);
            if (startFrames == 65)
                return "rate_us_popup.png";
            return {};
        },
        4);
}

TEST_F(StartupScreenshotTest, OptionalUpdate) {
    PublishVersion(0);
    Run("optional", UpdatePanel("update_optional.png"), 1);
}

TEST_F(StartupScreenshotTest, NecessaryUpdate) {
    PublishVersion(1);
    Run("necessary", UpdatePanel("update_necessary.png"), 1);
}

} // namespace

// Screenshots of the testers' tools, drawn offscreen: the debug console with
// its frame plot, the runtime inspector with the hand's object selected, and
// a contact sheet of the nine tutorial gestures. The PNGs stay in the build
// tree for a person to look at.

#include "Boot.h"
#include "KeepLibrariesLoaded.h"
#include "debug/DebugConsole.h"
#include "debug/DebugRuntimeInspector.h"
#include "debug/FramePanel.h"
#include "flow/GameInstaller.h"
#include "flow/GameStateManager.h"
#include "foundation/EnumNames.h"
#include "gameplay/Player.h"
#include "services/AnalyticsManager.h"
#include "ui/TutorialManager.h"

#include <Engine/App/Application.h>
#include <Engine/Core/Random.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Platform/SdlBackend.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#ifndef HALLPASS_SCREENSHOT_DIR
// Boots the game once with the debug console open and leads it through a fixed timetable of
// frames, saving eleven pictures on the way. A single counter starts when the state machine
// reaches the game view, and every later action hangs on its value: console, inspector, then one
// slot of equal length for each gesture. After the loop the files are checked and, where the
// montage tool is installed, the gestures are joined into one sheet.
#define HALLPASS_SCREENSHOT_DIR "screenshots"
#endif

namespace {

using Game::Managers::GameState;
using Game::Views::TutorialType;

TEST(ToolsScreenshotTest, ConsoleInspectorAndTheNineGestures) {
    const std::filesystem::path out = HALLPASS_SCREENSHOT_DIR;
    std::filesystem::create_directories(out / "gestures");
    const std::filesystem::path data = out / "tools-data";
    std::filesystem::remove_all(data);
    Engine::Platform::SetPersistentDataPath(data.string());
    Engine::Platform::SetDeviceIdentifierOverride([] { return std::string("screenshot-device"); });
    Engine::Random::Seed(3);

    Engine::ApplicationConfig config;
    config.offscreen = true;
    config.width = 540;
    config.height = 960;
    auto backend = std::make_unique<Engine::SdlBackend>();
    Engine::SdlBackend* sdl = backend.get();
    Engine::Application app(config, std::move(backend));
    std::string error;
    ASSERT_TRUE(app.Initialize(error)) << error;
    TestSupport::KeepLibrariesLoaded();
    HallPass::Options options;
    options.debugConsole = true; // open from the start
    HallPass::Boot(app.GetWorld(), options);

    const std::string console = (out / "debug_console.png").string();
    const std::string inspector = (out / "runtime_inspector.png").string();
    std::vector<std::string> gestures;
    // The enum values 0 to 8 are used as indexes here and again in the loop below, so a new
    // gesture means changing both bounds, the 9 in the end condition and the expected number of
    // shots.
    for (int i = 0; i <= 8; ++i)
        gestures.push_back(
            (out / "gestures" /
             (std::to_string(i) + "_" + Helpers::Utils::EnumToString(static_cast<TutorialType>(i)) + ".png"))
                .string());
    // Old pictures go first, so that the checks at the end see only what this run wrote.
    for (const std::string& file : gestures)
        std::filesystem::remove(file);
    std::filesystem::remove(console);
    std::filesystem::remove(inspector);

    // Steps after the start screen shows: the console with a few seconds of plot,
    // then the inspector, then each gesture a second after it was asked for.
    int since = -1, shots = 0;
    // Gesture i is asked for at 125 + 40 * i and photographed 32 frames later: gesture 0 at 125
    // and 157, gesture 8 at 445 and 477.
    constexpr int ConsoleAt = 100, InspectorAt = 110, GesturesFrom = 125, GestureFrames = 40;
    app.Run([&](Engine::World& world) {
        Engine::Container* c = Game::Installers::GameInstaller::MainContainer;
        auto* gsm = c ? c->TryResolve<Game::Managers::GameStateManager>() : nullptr;
        if (since < 0 && gsm && gsm->CurrentState() == GameState::GameView)
            since = 0;
        // While the game is still starting nothing is counted; the frame limit keeps a start that
        // never finishes from running forever.
        if (since < 0)
            return Engine::Time::FrameCount() > 3000;
        ++since;
        auto* tutorial = world.FindObjectOfType<Game::Views::TutorialManager>();
        if (since == ConsoleAt) {
            sdl->RequestScreenshot(console);
            ++shots;
        } else if (since == ConsoleAt + 1) {
            // One frame after the request, so the console is still open in the picture. It has to
            // close before the inspector's turn, or it would be in that picture too.
            Game::Debug::DebugConsole::Instance->SetOpen(false);
            Game::Debug::DebugRuntimeInspector::SetShown(true);
            // Without a player the inspector still opens and is photographed, only with nothing
            // selected from here.
            if (auto* player = world.FindObjectOfType<Game::Components::Player>())
                Game::Debug::DebugRuntimeInspector::Instance->Select(&player->GetGameObject());
        } else if (since == InspectorAt) {
            sdl->RequestScreenshot(inspector);
            ++shots;
        } else if (since == InspectorAt + 1) {
            Game::Debug::DebugRuntimeInspector::SetShown(false);
        } else if (since >= GesturesFrom && tutorial) {
            // At since = 205 the step is 80, so index is 2 and at is 0: gesture 2 is shown now.
            // Index reaches 9 at since = 485, before the loop ends, which is why both uses check
            // the bound.
            const int step = since - GesturesFrom, index = step / GestureFrames, at = step % GestureFrames;
            if (index <= 8 && at == 0)
                tutorial->Show(static_cast<TutorialType>(index));
            if (index <= 8 && at == GestureFrames - 8) { // mid-loop: the press of a tap, half of a drag
                sdl->RequestScreenshot(gestures[static_cast<std::size_t>(index)]);
                ++shots;
            }
        }
        // Stops at since = 488, eleven frames after the last request, leaving time for that
        // picture to be written.
        return since > GesturesFrom + 9 * GestureFrames + 2 || Engine::Time::FrameCount() > 3000;
    });
    // Console, inspector and nine gestures. The timetable does not wait, so a tutorial manager
    // missing in a gesture's shot frame shows up here as a lower count.
    EXPECT_EQ(shots, 11);
    EXPECT_EQ(sdl->ScreenshotFailures(), 0);
    for (const std::string& file : {console, inspector}) {
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_GT(std::filesystem::file_size(file), 10000u) << file << " looks empty";
    }
    // In a montage label %t stands for the file name without its extension, so each tile carries
    // its number and gesture name. Tiles of 270x480 are half the window's size and keep its
    // proportions.
    std::string montage =
        "montage -font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -label '%t' -pointsize 22 "
        "-background '#1d1f2b' -fill white -tile 3x3 -geometry 270x480+6+6";
    for (const std::string& file : gestures) {
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        montage += " '" + file + "'";
    }
    montage += " '" + (out / "tutorial_gestures.png").string() + "' 2>/dev/null";
    // The shell's command -v succeeds only when the tool is found; without it the sheet is skipped
    // and the single pictures still count.
    if (std::system("command -v montage >/dev/null 2>&1") == 0) {
        EXPECT_EQ(std::system(montage.c_str()), 0) << montage;
    }
    Engine::Platform::SetDeviceIdentifierOverride({});
    Game::Managers::AnalyticsManager::Shutdown();
}

} // namespace

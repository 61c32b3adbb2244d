// Screenshots of the slice at three moments, drawn offscreen exactly as in a
// window: the start screen, the hand reaching for an item, and the close-up of
// the bag animation. The PNGs stay in the build tree for a person to look at.

#include "Autoplay.h"
#include "OffscreenGame.h"
#include "flow/GameInstaller.h"
#include "flow/GameStateManager.h"
#include "gameplay/Player.h"
#include "gameplay/StealAnimationsHandler.h"
#include "gameplay/StealBehaviour.h"
#include "services/AnalyticsManager.h"

#include <Engine/App/Application.h>
#include <Engine/Core/Random.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Platform/SdlBackend.h>
#include <Engine/Render/Renderer.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#ifndef HALLPASS_SCREENSHOT_DIR
#define HALLPASS_SCREENSHOT_DIR "screenshots"
#endif

namespace {

using Game::Managers::GameState;

TEST(SliceScreenshotTest, StartScreenReachAndBagCloseUp) {
    const std::filesystem::path out = HALLPASS_SCREENSHOT_DIR;
    TestSupport::OffscreenGame game(out, "data");
    ASSERT_TRUE(game.ok) << game.error;
    Engine::SdlBackend* sdl = game.sdl;
    Engine::Application& app = game.app;
    HallPass::AutoplayBot bot(app.GetWorld());

    const std::string start = (out / "start_screen.png").string();
    const std::string reach = (out / "hand_reaching.png").string();
    const std::string closeUp = (out / "bag_close_up.png").string();
    for (const std::string& file : {start, reach, closeUp})
        std::filesystem::remove(file); // a stale picture must not pass for a new one
    bool hooked = false;
    Engine::GameObject* bag = nullptr;
    int startFrames = -1, reachFrames = -1, bagFrames = -1;
    int taken = 0;
    app.Run([&](Engine::World& world) {
        Engine::Container* c = Game::Installers::GameInstaller::MainContainer;
        auto* gsm = c ? c->TryResolve<Game::Managers::GameStateManager>() : nullptr;
        if (gsm && !hooked) {
            hooked = true;
            auto* player = world.FindObjectOfType<Game::Components::Player>();
            auto* handler = world.FindObjectOfType<Game::Components::StealAnimationsHandler>(true);
            player->GetGameObject().GetComponent<Game::Components::StealBehaviour>()->StealStarted +=
                [&](Engine::Transform*) {
                    if (reachFrames < 0)
                        reachFrames = 0;
                };
            bag = handler->Bag();
        }
        if (gsm && gsm->CurrentState() == GameState::GameView && startFrames < 0)
            startFrames = 0;
        if (bag && bag->ActiveSelf() && bagFrames < 0)
            bagFrames = 0; // the bag animation began
        // Each moment a few frames in: the overlay gone; the hand half-way; the item over the bag.
        auto tick = [&](int& frames, int at, const std::string& file) {
            if (frames >= 0 && ++frames == at) {
                sdl->RequestScreenshot(file);
                ++taken;
            }
        };
        tick(startFrames, 12, start);
        tick(reachFrames, 6, reach);
        constexpr int bagMoment = 14;
        tick(bagFrames, bagMoment, closeUp);
        // One frame more after the last request: it is written when that frame is shown.
        return (taken == 3 && bagFrames > bagMoment) || Engine::Time::FrameCount() > 3000;
    });
    EXPECT_EQ(sdl->ScreenshotFailures(), 0);
    for (const std::string& file : {start, reach, closeUp}) {
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_GT(std::filesystem::file_size(file), 10000u) << file << " looks empty";
    }
}

} // namespace

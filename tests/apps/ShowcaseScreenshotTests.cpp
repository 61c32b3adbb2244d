// Screenshots of a scripted steal and of the end-of-level showcase, drawn
// offscreen: the laptop's tap phase with its prompt, the showcase mid-throw
// with film grain, and the pile once every copy has landed. Level 1 is made a
// classroom with three items (a globe, the laptop, a permission slip carried in
// the grip pose). The showcase behind the success screen is cut short when the
// next level loads, so once level 2 waits on its start screen the same
// showcase is played again in full for the last two pictures.

#include "Autoplay.h"
#include "OffscreenGame.h"
#include "flow/GameInstaller.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "gameplay/EndGame.h"
#include "gameplay/Player.h"
#include "gameplay/StealBehaviour.h"
#include "gameplay/StealItemWithAnimation.h"
#include "level/LevelData.h"

#include <Engine/App/Application.h>
#include <Engine/Core/Random.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Platform/SdlBackend.h>
#include <Engine/Sdk/RemoteConfig.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#ifndef HALLPASS_SCREENSHOT_DIR
#define HALLPASS_SCREENSHOT_DIR "screenshots"
#endif

namespace {

using Game::Managers::GameState;

constexpr const char* ThreeItems =
    R"({"level_content_data": [{"level": 1, "room_type": "Classroom", "items": [)"
    R"({"item_type": "EarthGlobe", "index": 1}, {"item_type": "Laptop", "index": 2},)"
    R"({"item_type": "PermissionForm", "index": 2}]}]})";

TEST(ShowcaseScreenshotTest, TapPhaseThrowAndPile) {
    ASSERT_TRUE(Engine::Sdk::RemoteConfig::Instance().LoadText(ThreeItems));
    const std::filesystem::path out = HALLPASS_SCREENSHOT_DIR;
    HallPass::Options options;
    options.environment = "Development"; // the remote level list applies outside Local
    TestSupport::OffscreenGame game(out, "showcase-data", options);
    ASSERT_TRUE(game.ok) << game.error;
    Engine::Application& app = game.app;
    Engine::SdlBackend* sdl = game.sdl;
    std::optional<HallPass::AutoplayBot> bot(std::in_place, app.GetWorld());

    const std::string tap = (out / "tap_phase.png").string();
    const std::string throwing = (out / "showcase_throw.png").string();
    const std::string pile = (out / "showcase_pile.png").string();
    for (const std::string& file : {tap, throwing, pile})
        std::filesystem::remove(file); // a stale picture must not pass for a new one
    int taken = 0, throws = 0, throwFrames = -1, endFrames = -1;
    bool tapShot = false, replay = false, grainDuringThrow = false;
    std::vector<Game::Level::ItemType> stolen;
    Game::Components::EndGame* endGame = nullptr;
    app.Run([&](Engine::World& world) {
        Engine::Container* c = Game::Installers::GameInstaller::MainContainer;
        auto* gsm = c ? c->TryResolve<Game::Managers::GameStateManager>() : nullptr;
        auto* player = world.FindObjectOfType<Game::Components::Player>();
        if (!gsm || !player)
            return Engine::Time::FrameCount() > 6000;
        if (!endGame) {
            endGame = c->TryResolve<Game::Components::EndGame>();
            endGame->ItemThrown += [&](Game::Level::ItemType) {
                if (replay && ++throws == 2)
                    throwFrames = 0;
            };
        }
        auto* steal = player->GetGameObject().GetComponent<Game::Components::StealBehaviour>();
        auto* sa = dynamic_cast<Game::Components::StealItemWithAnimation*>(steal->CurrentItem());
        // The tap phase after its first tap, the prompt up and the close-up settled.
        if (!tapShot && sa && sa->WaitingForTap() && sa->TapsPlayed() == 1) {
            sdl->RequestScreenshot(tap);
            tapShot = true;
            ++taken;
        }
        auto* lm = c->TryResolve<Game::Managers::LevelManager>();
        if (gsm->CurrentState() == GameState::SuccessView && stolen.empty() && lm->CurrentLevelData)
            stolen = lm->CurrentLevelData->StolenItems;
        if (!replay && bot && bot->LevelsWon() == 1 && gsm->CurrentState() == GameState::GameView) {
            bot.reset(); // level 2 waits on its start screen
            lm->CurrentLevelData->StolenItems = stolen;
            endGame->Show();
            replay = true;
        }
        if (throwFrames >= 0 && ++throwFrames == 3) { // the second copy in the air
            grainDuringThrow =
                endGame->Handler() && player->GetWorld().FindObjectOfType<Engine::Camera>()->FilmGrain;
            sdl->RequestScreenshot(throwing);
            ++taken;
        }
        if (replay && endGame->SequenceEnded() && endFrames < 0)
            endFrames = 0;
        if (endFrames >= 0 && ++endFrames == 75) {
            sdl->RequestScreenshot(pile);
            ++taken;
        }
        return (taken == 3 && endFrames > 76) || Engine::Time::FrameCount() > 6000;
    });
    EXPECT_EQ(sdl->ScreenshotFailures(), 0);
    EXPECT_EQ(stolen.size(), 3u);
    EXPECT_TRUE(grainDuringThrow);
    for (const std::string& file : {tap, throwing, pile}) {
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_GT(std::filesystem::file_size(file), 10000u) << file << " looks empty";
    }
    Engine::Sdk::RemoteConfig::Instance().Clear();
}

} // namespace

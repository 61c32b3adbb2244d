// Desktop moments, drawn offscreen: the pause panel over the start screen, and the start screen
// in a landscape window, which keeps the game's portrait layout. The PNGs stay in the build tree.

#include "OffscreenGame.h"
#include "flow/GameInstaller.h"
#include "flow/GameStateManager.h"
#include "ui/PauseMenu.h"

#include <Engine/Input/Input.h>
#include <Engine/Platform/Platform.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <string>

#ifndef HALLPASS_SCREENSHOT_DIR
#define HALLPASS_SCREENSHOT_DIR "screenshots"
#endif

namespace {

using Game::Managers::GameState;

// Runs the game to its start screen and `then` frames on, calling `at(frame)` on each of those.
template <class At> void RunToStartScreen(TestSupport::OffscreenGame& game, int then, At at) {
    int frames = -1;
    game.app.Run([&](Engine::World&) {
        Engine::Container* c = Game::Installers::GameInstaller::MainContainer;
        auto* gsm = c ? c->TryResolve<Game::Managers::GameStateManager>() : nullptr;
        if (frames < 0 && gsm && gsm->CurrentState() == GameState::GameView)
            frames = 0;
        if (frames >= 0)
            at(++frames);
        return frames > then || Engine::Time::FrameCount() > 600;
    });
}

struct Picture {
    int width = 0, height = 0;
    double meanBrightness = 0.0;
};

Picture Read(const std::string& file) {
    Picture p;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
    if (!pixels)
        return p;
    double sum = 0.0;
    for (int i = 0; i < p.width * p.height * 3; ++i)
        sum += pixels[i];
    p.meanBrightness = sum / (p.width * p.height * 3.0);
    stbi_image_free(pixels);
    return p;
}

TEST(DesktopScreenshotTest, ThePausePanelDimsTheStartScreen) {
    const std::filesystem::path out = HALLPASS_SCREENSHOT_DIR;
    TestSupport::OffscreenGame game(out, "pause-data");
    ASSERT_TRUE(game.ok) << game.error;
    const std::string before = (out / "start_screen_unpaused.png").string();
    const std::string paused = (out / "pause_panel.png").string();
    for (const std::string& f : {before, paused})
        std::filesystem::remove(f);
    RunToStartScreen(game, 24, [&](int frame) {
        if (frame == 8)
            game.sdl->RequestScreenshot(before);
        if (frame == 10)
            Engine::InputSystem::Of(game.app.GetWorld()).KeyEvent(Engine::Key::Escape, true);
        if (frame == 20)
            game.sdl->RequestScreenshot(paused);
    });
    auto* menu = game.app.GetWorld().FindObjectOfType<Game::Views::PauseMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->Paused());
    const Picture a = Read(before), b = Read(paused);
    ASSERT_EQ(b.width, 540);
    EXPECT_LT(b.meanBrightness, a.meanBrightness * 0.9) << "the panel's box dims the screen";
}

TEST(DesktopScreenshotTest, ALandscapeWindowKeepsThePortraitLayout) {
    const std::filesystem::path out = HALLPASS_SCREENSHOT_DIR;
    TestSupport::OffscreenGame game(out, "landscape-data", {}, 960, 540);
    ASSERT_TRUE(game.ok) << game.error;
    const std::string file = (out / "start_screen_landscape.png").string();
    std::filesystem::remove(file);
    RunToStartScreen(game, 14, [&](int frame) {
        if (frame == 12)
            game.sdl->RequestScreenshot(file);
    });
    // The game's area of the window: a centred portrait 9:16 picture, bars beside it.
    EXPECT_EQ(Engine::Screen::Width(), 303);
    EXPECT_EQ(Engine::Screen::Height(), 540);
    EXPECT_EQ(Engine::Screen::OriginX(), 328);
    const Picture p = Read(file);
    EXPECT_EQ(p.width, 303);
    EXPECT_EQ(p.height, 540);
}

} // namespace

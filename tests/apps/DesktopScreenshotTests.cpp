// Desktop moments, drawn offscreen: the pause panel over the start screen, the start screen
// in a landscape window, which keeps the game's portrait layout, and the "Level N" label of a
// phone-sized screen cropped at full resolution. The PNGs stay in the build tree.

#include "OffscreenGame.h"
#include "flow/GameInstaller.h"
#include "flow/GameStateManager.h"
#include "ui/PauseMenu.h"

#include <Engine/Input/Input.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Render/Renderer.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/Text.h>
#include <algorithm>
#include <array>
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

// The start screen at 1080 × 1920 and its level label cut out pixel for pixel: the letters'
// edges go from the label's box to white within two pixels (glyphs scaled up from one
// 64-pixel bitmap took three here, and more the larger the text).
TEST(DesktopScreenshotTest, TheLevelLabelIsSharpAtFullResolution) {
    const std::filesystem::path out = HALLPASS_SCREENSHOT_DIR;
    TestSupport::OffscreenGame game(out, "full-size-data", {}, 1080, 1920);
    ASSERT_TRUE(game.ok) << game.error;
    const std::string file = (out / "start_screen_full_size.png").string();
    const std::string crop = (out / "level_label_full_size.png").string();
    for (const std::string& f : {file, crop})
        std::filesystem::remove(f);
    RunToStartScreen(game, 14, [&](int frame) {
        if (frame == 12)
            game.sdl->RequestScreenshot(file);
    });
    Engine::UI::Text* label = nullptr;
    for (Engine::UI::Text* t : game.app.GetWorld().FindObjectsOfType<Engine::UI::Text>())
        if (t->GetText().rfind("Level ", 0) == 0)
            label = t;
    ASSERT_NE(label, nullptr) << "no \"Level N\" label on the start screen";
    std::array<Engine::Vector3, 4> corners;
    label->GetRectTransform().GetWorldCorners(corners); // screen pixels, y up

    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << file;
    ASSERT_EQ(w, 1080);
    ASSERT_EQ(h, 1920);
    const int x0 = std::clamp(static_cast<int>(corners[0].x), 0, w),
              x1 = std::clamp(static_cast<int>(corners[2].x), 0, w);
    const int y0 = std::clamp(h - static_cast<int>(corners[2].y), 0, h),
              y1 = std::clamp(h - static_cast<int>(corners[0].y), 0, h);
    ASSERT_GT(x1 - x0, 100);
    ASSERT_GT(y1 - y0, 50);
    std::vector<std::uint8_t> cut;
    for (int y = y0; y < y1; ++y)
        cut.insert(cut.end(), pixels + (static_cast<std::size_t>(y) * w + x0) * 4,
                   pixels + (static_cast<std::size_t>(y) * w + x1) * 4);
    stbi_image_free(pixels);
    std::string error;
    ASSERT_TRUE(Engine::Render::WritePng(crop, x1 - x0, y1 - y0, cut, error)) << error;

    // Across the middle row of the letters: the box's grey, white, and what lies between.
    const int cw = x1 - x0, ch = y1 - y0;
    auto brightness = [&](int x, int y) {
        const std::uint8_t* p = &cut[(static_cast<std::size_t>(y) * cw + x) * 4];
        return (p[0] + p[1] + p[2]) / (3.f * 255.f);
    };
    int top = ch, bottom = -1;
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x)
            if (brightness(x, y) > 0.95f) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_LT(top, bottom) << "no white letters in the label";
    const int row = (top + bottom) / 2;
    int first = 0, last = cw - 1;
    while (first < cw - 1 && brightness(first, row) <= 0.95f)
        ++first;
    while (last > 0 && brightness(last, row) <= 0.95f)
        --last;
    ASSERT_GT(first, 8);
    ASSERT_LT(last, cw - 8);
    const float box = brightness(first - 8, row); // the box just before the first letter
    int edges = 0, widest = 0, between = 0;
    bool white = false;
    for (int x = first - 8; x <= last + 8; ++x) {
        const float v = (brightness(x, row) - box) / (1.f - box);
        if (v > 0.1f && v < 0.9f) {
            ++between;
            continue;
        }
        if ((v >= 0.9f) != white) {
            white = !white;
            ++edges;
            widest = std::max(widest, between);
        }
        between = 0;
    }
    EXPECT_GE(edges, 10) << "\"" << label->GetText() << "\" has at least five strokes across its middle";
    EXPECT_LE(widest, 2);
}

} // namespace

// Screenshots of the advertisement simulator, drawn offscreen exactly as in a
// window: the banner strip along the bottom of the start screen, the message
// banner a screen raises when no video can be shown, and a rewarded video's
// box with its two buttons. The PNGs stay in the build tree.

#include "OffscreenGame.h"
#include "flow/GameInstaller.h"
#include "flow/GameStateManager.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/EditorAds.h"
#include "ui/InfoText.h"
#include "ui/SafeAreaUtil.h"

#include <Engine/App/Application.h>
#include <Engine/Core/Random.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Platform/SdlBackend.h>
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

struct Pixels {
    int w = 0, h = 0;
    unsigned char* data = nullptr;
    explicit Pixels(const std::string& file) { data = stbi_load(file.c_str(), &w, &h, nullptr, 4); }
    ~Pixels() { stbi_image_free(data); }
    // Red, green, blue of the pixel at (x, y), y counted from the top as in the file.
    std::array<int, 3> At(int x, int y) const {
        const unsigned char* p = data + (static_cast<std::size_t>(y) * w + x) * 4;
        return {p[0], p[1], p[2]};
    }
};

TEST(AdScreenshotTest, BannerStripMessageBannerAndTheRewardedSimulator) {
    const std::filesystem::path out = HALLPASS_SCREENSHOT_DIR;
    TestSupport::OffscreenGame game(out, "ads-data");
    ASSERT_TRUE(game.ok) << game.error;
    Engine::SdlBackend* sdl = game.sdl;
    Engine::Application& app = game.app;

    const std::string banner = (out / "banner_strip.png").string();
    const std::string rewarded = (out / "rewarded_simulator.png").string();
    const std::string message = (out / "no_video_message.png").string();
    for (const std::string& file : {banner, rewarded, message})
        std::filesystem::remove(file);
    int startFrames = -1;
    app.Run([&](Engine::World&) {
        Engine::Container* c = Game::Installers::GameInstaller::MainContainer;
        auto* gsm = c ? c->TryResolve<Game::Managers::GameStateManager>() : nullptr;
        if (gsm && gsm->CurrentState() == GameState::GameView && startFrames < 0)
            startFrames = 0;
        if (startFrames < 0)
            return Engine::Time::FrameCount() > 600;
        ++startFrames;
        if (startFrames == 14) // the overlay has gone
            sdl->RequestScreenshot(banner);
        if (startFrames == 15)
            if (Game::UI::InfoText* info = Game::UI::InfoText::Instance.Get())
                info->Show(Game::UI::InfoText::Type::NoRewarded);
        if (startFrames == 28) // slid in
            sdl->RequestScreenshot(message);
        if (startFrames == 32)
            Helpers::Ads::AdManager::Instance->ShowRewardedAd(
                Helpers::Ads::RewardedRequest("debug", "debug", ""));
        if (startFrames == 35)
            sdl->RequestScreenshot(rewarded);
        return startFrames > 35;
    });
    EXPECT_EQ(sdl->ScreenshotFailures(), 0);
    ASSERT_TRUE(std::filesystem::exists(banner));
    ASSERT_TRUE(std::filesystem::exists(rewarded));
    ASSERT_TRUE(std::filesystem::exists(message));

    // The white strip covers the band of the banner at the bottom; the simulator's box sits on it.
    const float band = Game::UI::SafeAreaUtil::BottomAreaHeightIncBanner();
    Pixels strip(banner);
    ASSERT_NE(strip.data, nullptr);
    const auto belowBanner = strip.At(strip.w / 2, strip.h - 1);
    const auto aboveBand = strip.At(strip.w / 2, strip.h - static_cast<int>(band) - 6);
    EXPECT_NE(belowBanner, aboveBand) << "the band differs from the screen above it";
    // The rewarded box darkens the whole screen, and its "Complete" button stands out of it.
    Pixels box(rewarded);
    ASSERT_NE(box.data, nullptr);
    const auto middle = box.At(box.w / 2, box.h / 2);
    EXPECT_LT(middle[0] + middle[1] + middle[2], 3 * 110) << "the box covers the start screen";
    const Engine::Vector2 complete = Helpers::Ads::EditorAds::CompleteButtonCentre();
    const auto button = box.At(static_cast<int>(complete.x) - 60, box.h - static_cast<int>(complete.y));
    EXPECT_NE(button, middle) << "the button is drawn over the box";
}

} // namespace

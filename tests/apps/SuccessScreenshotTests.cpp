// Screenshots of the success screen, drawn offscreen exactly as in a window
// while the bot plays: the screen with its celebrations once the claim button
// shows, the rewarded video's simulator over it, and the coin burst in flight.
// The PNGs stay in the build tree for a person to look at.

#include "Autoplay.h"
#include "Boot.h"
#include "KeepLibrariesLoaded.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "ui/ButtonBase.h"
#include "ui/CoinAnimation.h"
#include "ui/SuccessView.h"

#include <Engine/App/Application.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Random.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Platform/SdlBackend.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <string>

#ifndef HALLPASS_SCREENSHOT_DIR
#define HALLPASS_SCREENSHOT_DIR "screenshots"
#endif

namespace {

// Share of pixels whose colour is close to the coin's gold, in a horizontal band of the picture.
float GoldShare(const std::string& file, float fromTop, float toTop) {
    int w = 0, h = 0;
    unsigned char* p = stbi_load(file.c_str(), &w, &h, nullptr, 4);
    if (!p)
        return -1.f;
    int gold = 0, all = 0;
    for (int y = static_cast<int>(fromTop * h); y < static_cast<int>(toTop * h); ++y)
        for (int x = 0; x < w; ++x, ++all) {
            const unsigned char* q = p + (static_cast<std::size_t>(y) * w + x) * 4;
            gold += q[0] > 200 && q[1] > 130 && q[1] < 230 && q[2] < 90;
        }
    stbi_image_free(p);
    return all ? static_cast<float>(gold) / static_cast<float>(all) : 0.f;
}

TEST(SuccessScreenshotTest, CelebrationsTheRewardedSimulatorAndTheCoinBurst) {
    const std::filesystem::path out = HALLPASS_SCREENSHOT_DIR;
    std::filesystem::create_directories(out);
    const std::filesystem::path data = out / "success-data";
    std::filesystem::remove_all(data);
    Engine::Platform::SetPersistentDataPath(data.string());
    Engine::Platform::SetDeviceIdentifierOverride([] { return std::string("screenshot-device"); });
    Engine::Random::Seed(7);

    Engine::ApplicationConfig config;
    config.offscreen = true;
    config.width = 540;
    config.height = 960;
    config.unpaced = true; // 1/30 s per frame however slow the machine: the moments below are frames
    auto backend = std::make_unique<Engine::SdlBackend>();
    Engine::SdlBackend* sdl = backend.get();
    Engine::Application app(config, std::move(backend));
    std::string error;
    ASSERT_TRUE(app.Initialize(error)) << error;
    TestSupport::KeepLibrariesLoaded();
    HallPass::Boot(app.GetWorld(), HallPass::Options{});
    HallPass::AutoplayBot bot(app.GetWorld());

    const std::string screen = (out / "success_screen.png").string();
    const std::string video = (out / "success_rewarded_video.png").string();
    const std::string burst = (out / "success_coin_burst.png").string();
    for (const std::string& file : {screen, video, burst})
        std::filesystem::remove(file);
    int claimFrames = -1, videoFrames = -1, burstFrames = -1, taken = 0;
    app.Run([&](Engine::World& world) {
        auto* view = world.FindObjectOfType<Game::Views::SuccessView>();
        auto* coins = world.FindObjectOfType<Game::UI::CoinAnimation>();
        const Helpers::Ads::AdManager* ads = Helpers::Ads::AdManager::Instance;
        if (view && view->ClaimButton() && view->ClaimButton()->GetGameObject().ActiveInHierarchy() &&
            claimFrames < 0)
            claimFrames = 0;
        if (ads && ads->IsShowing(Helpers::Ads::AdFormat::Rewarded) && videoFrames < 0)
            videoFrames = 0;
        if (coins && coins->CoinsInFlight() > 0 && burstFrames < 0)
            burstFrames = 0;
        auto tick = [&](int& frames, int at, const std::string& file) {
            if (frames >= 0 && ++frames == at) {
                sdl->RequestScreenshot(file);
                ++taken;
            }
        };
        tick(claimFrames, 1, screen); // the bot taps the claim button in the next frames
        tick(videoFrames, 4, video);
        constexpr int burstMoment = 6; // spread on their circle round the claim button
        tick(burstFrames, burstMoment, burst);
        return (taken == 3 && burstFrames > burstMoment) || Engine::Time::FrameCount() > 3000;
    });
    EXPECT_EQ(bot.LevelsWon(), 1);
    EXPECT_EQ(sdl->ScreenshotFailures(), 0);
    for (const std::string& file : {screen, video, burst}) {
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_GT(std::filesystem::file_size(file), 10000u) << file << " looks empty";
    }
    // Just above the claim button: gold only while the coins fly.
    EXPECT_LT(GoldShare(screen, 0.70f, 0.76f), 0.002f);
    EXPECT_GT(GoldShare(burst, 0.70f, 0.76f), 0.01f);

    Engine::Platform::SetDeviceIdentifierOverride({});
    Game::Managers::AnalyticsManager::Shutdown();
}

} // namespace

/*
 * Loads scenes through the static scene manager, with the overlay, without it and with a loading
 * view, and records what the manager reports. The scene builder notes the frame in which it ran,
 * which lets the tests place the load before or after a fade. Events and the active scene are
 * static, so the fixture sets them up before each test and clears the handlers afterwards.
 */
#include "FlowFixture.h"
#include "flow/ZephSceneManager.h"

#include <Engine/Core/Log.h>
#include <string>
#include <vector>

namespace {

using SceneUtils::SceneRequireMethod;
using SceneUtils::ZephScene;
using SceneUtils::ZephSceneManager;

class ZephSceneManagerTest : public OverlayFixture {
protected:
    ZephSceneManagerTest() {
        // Stores the frame number and not just a flag, so tests can check both how often and when
        // the scene was built.
        world.RegisterScene("Game", [this](Engine::SceneContext&) {
            built.push_back(Engine::Time::FrameCount());
            Engine::GameObject::Create("game root");
        });
        world.RegisterScene("Loading", [](Engine::SceneContext&) {});
        ZephSceneManager::OnSceneLoadStarted() +=
            {this, [this](ZephScene s) {
                 events.push_back("started " + Helpers::Utils::EnumToString(s) +
                                  (OverlayActive() ? " overlay" : ""));
             }};
        ZephSceneManager::OnSceneLoadCompleted() +=
            {this, [this](ZephScene s) {
                 // Being active is not enough, since the overlay is active from the first frame of
                 // its fade; it must be opaque as well.
                 const bool covered = OverlayActive() && OverlayAlpha() >= 1.f;
                 events.push_back("completed " + Helpers::Utils::EnumToString(s) +
                                  (covered ? " covered" : ""));
             }};
        ZephSceneManager::OnProgressChangedCallback() += {this, [this](float p) { progress.push_back(p); }};
        // Static state from an earlier test would otherwise carry over into this one.
        ZephSceneManager::ActiveScene = ZephScene::None;
    }
    // The events outlive the fixture while their handlers capture it, so they must be cleared
    // before the object is gone.
    ~ZephSceneManagerTest() override {
        ZephSceneManager::OnSceneLoadStarted().Clear();
        ZephSceneManager::OnSceneLoadCompleted().Clear();
        ZephSceneManager::OnProgressChangedCallback().Clear();
    }

    std::vector<std::string> events;
    std::vector<float> progress;
    std::vector<std::uint64_t> built;
};

TEST_F(ZephSceneManagerTest, LoadingNoneOnlyLogsAndRecords) {
    Engine::ScopedLogCapture log;
    int released = 0;
    world.unloadUnusedAssets.push_back([&] { ++released; });
    // Starts from Game so that the change to None can be seen.
    ZephSceneManager::ActiveScene = ZephScene::Game;
    ZephSceneManager::LoadScene(ZephScene::None, overlay);
    Frames(10);
    EXPECT_TRUE(log.Contains("Loading Scene => None"));
    EXPECT_EQ(released, 1);
    EXPECT_EQ(ZephSceneManager::ActiveScene, ZephScene::None);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(OverlayActive());
}

TEST_F(ZephSceneManagerTest, CoveredLoadStartsAfterTheFadeInAndCompletesBeforeTheFadeOut) {
    ZephSceneManager::LoadScene(ZephScene::Game, overlay);
    EXPECT_EQ(events, (std::vector<std::string>{"started Game"})) << "raised before the overlay appears";
    EXPECT_TRUE(OverlayActive());
    Frames(5);
    EXPECT_TRUE(built.empty()) << "nothing loads while the overlay fades in";
    // The fade-in ends at frame 6 and the load follows. Stopping at frame 9 catches the scene
    // built while the overlay is still up.
    Frames(4);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_GE(built[0], 7u) << "built after the 0.2 s fade-in";
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], "completed Game covered") << "completed before the fade-out";
    Frames(8);
    EXPECT_FALSE(OverlayActive());
    EXPECT_EQ(world.ActiveScene().Name(), "Game");
    // Reported: 0 while loading, then one value from 90 to 99; never 100.
    ASSERT_GE(progress.size(), 2u);
    EXPECT_FLOAT_EQ(progress.front(), 0.f);
    EXPECT_GE(progress.back(), 90.f);
    EXPECT_LE(progress.back(), 99.f);
}

TEST_F(ZephSceneManagerTest, UncoveredLoadStartsAtOnceAndFadesNothing) {
    ZephSceneManager::LoadScene(ZephScene::Game, nullptr);
    Frames(3);
    ASSERT_EQ(built.size(), 1u);
    // Compare the covered load, which builds in frame 7 at the earliest.
    EXPECT_EQ(built[0], 1u) << "the load starts at once: built in the first frame";
    EXPECT_FALSE(OverlayActive());
}

TEST_F(ZephSceneManagerTest, LoadingViewRunsRequiredStepsBeforeActivation) {
    struct StepHost : Engine::Component {};
    static int stepsRun = 0;
    // The counter is static so that the step, a coroutine lambda, needs no captures; it therefore
    // has to be reset if the test runs again in one process.
    stepsRun = 0;
    auto step = []() -> Engine::Task {
        co_await Engine::NextFrame();
        ++stepsRun;
    };
    // The first number is the share of progress a step adds: from 50, the steps add 20 and 30 and
    // reach 70 and 100.
    const std::vector<SceneRequireMethod> methods{{20, step, "first", false}, {30, step, "second", false}};
    ZephSceneManager::LoadSceneWithLoadingView(ZephScene::Game, &methods);
    // Each step waits a frame before it counts, so the load needs several frames beyond the
    // scene's own.
    Frames(20);
    EXPECT_EQ(stepsRun, 2);
    ASSERT_EQ(built.size(), 1u);
    // After the scene's data is loaded: 50, 70, 70, 100.
    ASSERT_GE(progress.size(), 4u);
    EXPECT_EQ(std::vector<float>(progress.end() - 4, progress.end()), (std::vector<float>{50, 70, 70, 100}));
    // The uncovered suffix is missing because this way of loading was given no overlay.
    EXPECT_EQ(events.back(), "completed Game");
}

TEST_F(ZephSceneManagerTest, LoadingViewWithNoStepsNeverReportsFifty) {
    const std::vector<SceneRequireMethod> none;
    ZephSceneManager::LoadSceneWithLoadingView(ZephScene::Game, &none);
    Frames(10);
    ASSERT_EQ(built.size(), 1u);
    // 50 is the value from which the steps begin to count, so it must not appear when there are
    // none.
    for (float p : progress)
        EXPECT_NE(p, 50.f);
}

} // namespace

// The scripted steals and the showcase in the real game scene, headless, played
// by the bot from an empty data folder with the level list given remotely:
// a won level with three stolen items and its showcase (thrown in stealing
// order, resting on the stage floor within 3 s, gone on the next level load),
// and the two overlapping items of the classroom's bookshelf, which must both
// be taken and counted.

#include "Autoplay.h"
#include "Scenes/OpeningScene.h"
#include "Showcase/Showcase.h"
#include "TestFolder.h"
#include "flow/GameInstaller.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "gameplay/CameraController.h"
#include "gameplay/EndGame.h"
#include "gameplay/StealItem.h"
#include "level/LevelData.h"
#include "services/AnalyticsManager.h"
#include "services/RatingHelper.h"

#include <Engine/Cameras/VirtualCamera.h>
#include <Engine/Core/Random.h>
#include <Engine/Core/World.h>
#include <Engine/Physics/Colliders.h>
#include <Engine/Physics/Rigidbody.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Sdk/RemoteConfig.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace {

using Game::Level::ItemType;
using Game::Managers::GameState;

// The centre of a copy's solid box, in world space.
Engine::Vector3 SolidCentre(const Engine::GameObject& go) {
    return go.GetTransform().TransformPoint(go.GetComponent<Engine::BoxCollider>()->Center());
}

// The lowest corner of a copy's solid box, in world space.
float LowestPoint(const Engine::GameObject& go) {
    const auto* box = go.GetComponent<Engine::BoxCollider>();
    float lowest = 1e9f;
    for (int i = 0; i < 8; ++i) {
        const Engine::Vector3 corner =
            box->Center() +
            box->Size() * 0.5f * Engine::Vector3(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f);
        lowest = std::min(lowest, go.GetTransform().TransformPoint(corner).y);
    }
    return lowest;
}

class ShowcaseGameTest : public ::testing::Test {
protected:
    void Start(const std::string& levelOne) {
        _dir = TestSupport::TestFolder(
            "hallpass-showcase-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        Engine::Platform::SetPersistentDataPath(_dir.string());
        Engine::Platform::SetDeviceIdentifierOverride([] { return std::string("showcase-test-device"); });
        Engine::Screen::Set(540, 960, 0.f);
        Engine::Random::Seed(1);
        Helpers::Utils::RatingHelper::ResetCount();
        ASSERT_TRUE(Engine::Sdk::RemoteConfig::Instance().LoadText(
            R"({"level_content_data": [{"level": 1, "room_type": "Classroom", "items": [)" + levelOne +
            "]}]}"));
        world = std::make_unique<Engine::World>();
        world->SetDeterministicClock(true);
        Content::Scenes::OpeningOptions options;
        options.environment = "Development"; // where the remote level list applies
        Content::Scenes::RegisterScenes(*world, options);
        world->LoadSceneImmediate("Opening");
        bot.emplace(*world);
    }
    ~ShowcaseGameTest() override {
        bot.reset();
        world.reset();
        Engine::Sdk::RemoteConfig::Instance().Clear();
        Engine::Platform::SetDeviceIdentifierOverride({});
        Game::Managers::AnalyticsManager::Shutdown();
        std::filesystem::remove_all(_dir);
    }
    template <class T> T* Service() {
        Engine::Container* c = Game::Installers::GameInstaller::MainContainer;
        return c ? c->TryResolve<T>() : nullptr;
    }
    GameState State() {
        auto* gsm = Service<Game::Managers::GameStateManager>();
        return gsm ? gsm->CurrentState() : GameState::LevelLoad;
    }
    template <class F> int RunUntil(F done, int limit) {
        int frames = 0;
        while (frames < limit && !done()) {
            world->Step(1.f / 30.f);
            ++frames;
        }
        return frames;
    }

    std::unique_ptr<Engine::World> world;
    std::optional<HallPass::AutoplayBot> bot;

private:
    std::filesystem::path _dir;
};

TEST_F(ShowcaseGameTest, AWonLevelsLootIsThrownInStealingOrderAndRestsOnTheStageFloor) {
    Start(R"({"item_type": "EarthGlobe", "index": 1}, {"item_type": "Laptop", "index": 2},)"
          R"({"item_type": "PermissionForm", "index": 2})");
    RunUntil([&] { return State() == GameState::SuccessView; }, 4000);
    ASSERT_EQ(State(), GameState::SuccessView) << "the bot won level 1, its laptop scripted";
    auto* lm = Service<Game::Managers::LevelManager>();
    auto* endGame = Service<Game::Components::EndGame>();
    auto* cameras = Service<Game::Components::CameraController>();
    ASSERT_TRUE(lm && endGame && cameras);
    const std::vector<ItemType> stolen = lm->CurrentLevelData->StolenItems;
    ASSERT_EQ(stolen.size(), 3u);
    EXPECT_TRUE(endGame->Showing());
    EXPECT_TRUE(cameras->Camera->FilmGrain) << "grain is on during the showcase";

    // The success screen moves on before the showcase is done: the next level load clears it.
    bool copyThrown = false;
    RunUntil(
        [&] {
            copyThrown |= !endGame->ThrownItems().empty();
            return State() == GameState::GameView;
        },
        2000);
    ASSERT_EQ(State(), GameState::GameView);
    EXPECT_TRUE(copyThrown);
    EXPECT_FALSE(endGame->Showing());
    EXPECT_TRUE(endGame->ThrownItems().empty());
    for (auto* item : world->FindObjectsOfType<Game::Components::StealItem>(true))
        EXPECT_NE(item->GetGameObject().Name().rfind("Thrown_", 0), 0u) << "a thrown copy remains";
    EXPECT_TRUE(cameras->FollowCamActive());
    EXPECT_EQ(cameras->ActiveCamera(), cameras->FollowCam());
    EXPECT_FALSE(cameras->Camera->FilmGrain);
    EXPECT_FLOAT_EQ(Engine::Time::FixedDeltaTime(), 1.f / 30.f) << "the game's physics step is back";

    // The same loot once more, the showcase played to its end while level 2 waits to start.
    bot.reset();
    lm->CurrentLevelData->StolenItems = stolen;
    std::vector<ItemType> order;
    std::map<const Engine::GameObject*, int> thrownAt, restingAt;
    int frame = 0, ended = -1;
    float lowest = 1e9f;
    endGame->ItemThrown += [&](ItemType t) { order.push_back(t); };
    endGame->Show();
    const float floorY = Content::Showcase::StageOrigin.y;
    RunUntil(
        [&] {
            ++frame;
            for (const auto& ref : endGame->ThrownItems()) {
                const Engine::GameObject* go = ref.Get();
                auto* body = go ? go->GetComponent<Engine::Rigidbody>() : nullptr;
                if (!body || body->IsKinematic())
                    continue;
                thrownAt.try_emplace(go, frame);
                lowest = std::min(lowest, SolidCentre(*go).y - floorY);
                const bool still =
                    glm::length(body->Velocity()) < 0.02f && glm::length(body->AngularVelocity()) < 0.05f;
                if (still)
                    restingAt.try_emplace(go, frame); // a later throw may knock it again
            }
            if (endGame->SequenceEnded() && ended < 0)
                ended = frame;
            return ended >= 0 && frame > ended + 90; // the last copy's 3 s
        },
        30 * 30);
    ASSERT_TRUE(endGame->SequenceEnded());
    EXPECT_EQ(order, stolen) << "thrown in stealing order";
    ASSERT_EQ(thrownAt.size(), 3u);
    for (const auto& [go, at] : thrownAt) {
        ASSERT_TRUE(restingAt.count(go)) << go->Name() << " never came to rest";
        EXPECT_LE(restingAt[go] - at, 90) << go->Name() << " took more than 3 s to come to rest";
        EXPECT_NEAR(LowestPoint(*go), floorY, 0.01f) << go->Name() << " rests on the stage floor";
    }
    EXPECT_GT(lowest, 0.f) << "no copy sinks into the floor";
}

TEST_F(ShowcaseGameTest, TheTwoOverlappingItemsOfTheShelfAreBothTakenAndTheLevelIsWon) {
    // A globe and a trophy 0.64 m apart on one bookshelf: their volumes overlap.
    Start(R"({"item_type": "EarthGlobe", "index": 2}, {"item_type": "Trophy", "index": 1})");
    RunUntil([&] { return bot->LevelsWon() >= 1 || bot->Failed(); }, 30 * 130);
    ASSERT_EQ(bot->LevelsWon(), 1) << "the level was not won";
    EXPECT_EQ(Service<Game::Managers::LevelManager>()->CurrentLevelData->StolenItems.size(), 2u);
}

} // namespace

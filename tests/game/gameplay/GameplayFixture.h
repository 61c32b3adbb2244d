/*
 * Builds a fresh world for each test and drives it by hand. The constructor sets the process-wide
 * platform and screen, then the constants and the touch component, then the player with its hand,
 * and last connects the player to touch, camera and level manager. A test calls StartLevel, queues
 * finger events through Input() and advances time with Frames, so input takes effect in a step and
 * not when it is queued. The pointers handed to tests refer to components that belong to objects
 * in the world.
 */
#pragma once
// A headless world with what the gameplay components need around them: the
// named physics layers, a touch component reading fingers, and a player with
// its character controller, steal and pointing behaviours.

#include "flow/LevelManager.h"
#include "gameplay/CameraController.h"
#include "gameplay/GameConstants.h"
#include "gameplay/Player.h"
#include "gameplay/PointBehaviour.h"
#include "gameplay/Room.h"
#include "gameplay/StealBehaviour.h"
#include "gameplay/TouchInteractor.h"
#include "level/LevelData.h"

#include <Engine/Animation/Animator.h>
#include <Engine/Composition/Container.h>
#include <Engine/Core/World.h>
#include <Engine/Input/Input.h>
#include <Engine/Physics/CharacterController.h>
#include <Engine/Platform/Platform.h>
#include <gtest/gtest.h>

class GameplayFixture : public ::testing::Test {
protected:
    // Tests count time in these steps: 0.2 s is 6 frames, 0.5 s is 15 and 5 s is 150. Changing the
    // rate breaks their frame counts.
    static constexpr float Frame = 1.f / 30.f;
    // At this density 200 pixels are one inch, so the 1000 pixel wide screen measures five inches.
    // The steering tests turn pixels into degrees with it.
    static constexpr float ScreenDpi = 200.f;

    GameplayFixture() {
        Engine::Platform::SetCurrent(Engine::RuntimePlatform::Android); // touches are fingers
        Engine::Screen::Set(1000, 2000, ScreenDpi);
        Game::GameConstants::Initialize();
        touch = &TouchSystem::TouchInteractor::InitializeTouchSystem(container, false);

        auto controller = std::make_shared<Engine::AnimatorController>();
        controller->AddTrigger("idle").AddTrigger("success").AddTrigger("point").AddInteger("success_index");
        controller->AddState("idle", nullptr).AddState("point", nullptr).AddState("success", nullptr);
        controller->AddAnyStateTransition("point").When("point");
        controller->AddAnyStateTransition("idle").When("idle");
        controller->AddAnyStateTransition("success").When("success");

        auto& playerObject = Engine::GameObject::Create("Player");
        // The layer comes from GameConstants, so Initialize has to run before this line.
        playerObject.SetLayer(Game::GameConstants::PlayerLayer);
        auto& cc = playerObject.AddComponent<Engine::CharacterController>();
        cc.SetRadius(0.2f);
        cc.SetHeight(0.5f);
        auto& handObject = Engine::GameObject::Create("Hand", &playerObject.GetTransform());
        animator = &handObject.AddComponent<Engine::Animator>();
        animator->SetController(controller);
        // PointDir hangs below the hand and therefore turns with it.
        auto& pointDir = Engine::GameObject::Create("PointDir", &handObject.GetTransform());
        steal = &playerObject.AddComponent<Game::Components::StealBehaviour>();
        point = &playerObject.AddComponent<Game::Components::PointBehaviour>();
        point->SetUp(*animator, pointDir.GetTransform());
        player = &playerObject.AddComponent<Game::Components::Player>();
        player->SetUp(*animator, playerObject.GetTransform(), handObject, nullptr);

        cameraController =
            &Engine::GameObject::Create("Camera").AddComponent<Game::Components::CameraController>();
        levelManager =
            &Engine::GameObject::Create("LevelManager").AddComponent<Game::Managers::LevelManager>();
        // Passed directly and last, because all three objects must exist first.
        player->OnInject(*touch, *cameraController, *levelManager);
    }
    // The platform is static state that would otherwise stay Android for whatever test runs next
    // in the process.
    ~GameplayFixture() override { Engine::Platform::SetCurrent(Engine::RuntimePlatform::Linux); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(Frame);
    }
    Engine::InputSystem& Input() { return Engine::InputSystem::Of(world); }

    // A level whose room holds `itemCount` items, set on the level manager.
    void StartLevel(int itemCount) {
        // No item objects are created: just the room's start count is set, and it is this number
        // the level compares thefts with. Tests that need real items add them below the room and
        // call Cache themselves.
        auto& roomObject = Engine::GameObject::Create("Room");
        room = &roomObject.AddComponent<Game::Level::Room>();
        room->StartItemCount = itemCount;
        // Each call makes new level data, so a test may start several levels in a row with the
        // same player.
        levelManager->CurrentLevelData = std::make_shared<Game::Level::LevelData>();
        levelManager->CurrentLevelData->RoomInstance = room;
        player->Initialize({0, 0, 0}, {0, 0, 0});
        world.Step(Frame);
    }

    // Declared before the other members, so it exists when the constructor body creates objects
    // and is destroyed after the container.
    Engine::World world;
    Engine::Container container{nullptr, "test"};
    TouchSystem::TouchInteractor* touch = nullptr;
    Engine::Animator* animator = nullptr;
    Game::Components::StealBehaviour* steal = nullptr;
    Game::Components::PointBehaviour* point = nullptr;
    Game::Components::Player* player = nullptr;
    Game::Components::CameraController* cameraController = nullptr;
    Game::Managers::LevelManager* levelManager = nullptr;
    // Null until StartLevel has run.
    Game::Level::Room* room = nullptr;
};

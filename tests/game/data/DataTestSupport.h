/*
 * Gives a test its own set of engine-wide settings and puts earlier ones back afterwards, since
 * these settings are static and would leak into the next test of the same process. SetUp first
 * remembers the data path and platform, then replaces them; TearDown restores both and drops the
 * overrides. Tests create an environment on demand and step the world by hand.
 */
#pragma once
// A fixture for the player-data tests: a world (the end-of-frame writes need
// its frame loop), a fresh data folder, a pinned device identifier, a network
// reported as reachable, and the application preferences store reopened there.

#include "../../engine/storage/TempFolder.h"
#include "data/ClientEnvironment.h"
#include "services/AnalyticsManager.h"

#include <Engine/Core/World.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Sdk/RemoteConfig.h>
#include <Engine/Storage/Preferences.h>
#include <gtest/gtest.h>

namespace DataTest {

using StorageTest::TempFolder;

class DataFixture : public ::testing::Test {
protected:
    Engine::World world;
    TempFolder folder;

    void SetUp() override {
        _previousPath = Engine::Platform::PersistentDataPath();
        _previousPlatform = Engine::Platform::Current();
        Engine::Platform::SetPersistentDataPath(folder.Path());
        Engine::Platform::SetDeviceIdentifierOverride([] { return std::string("device-1"); });
        Engine::Platform::SetReachabilityOverride(
            [] { return Engine::NetworkReachability::ViaLocalAreaNetwork; });
        Engine::Platform::SetCurrent(Engine::RuntimePlatform::Android);
        // Comes after the path change, so that the store is read from the new folder and not from
        // the previous one.
        Engine::Storage::Preferences::Reload();
        Engine::Sdk::RemoteConfig::Instance().Clear();
        Game::Managers::AnalyticsManager::Initialize();
        Game::Managers::AnalyticsManager::Instance()->ClearCalls();
        Game::Managers::AnalyticsManager::Instance()->SetLevel(0);
    }
    void TearDown() override {
        Engine::Storage::Preferences::Reload();
        Engine::Platform::SetPersistentDataPath(_previousPath);
        Engine::Platform::SetCurrent(_previousPlatform);
        Engine::Platform::SetDeviceIdentifierOverride({});
        Engine::Platform::SetReachabilityOverride({});
        Engine::Sdk::RemoteConfig::Instance().Clear();
        Game::Managers::AnalyticsManager::Shutdown();
    }

    Helpers::Config::ClientEnvironment&
    Environment(Helpers::Config::EnvironmentType type = Helpers::Config::EnvironmentType::Local) {
        // Makes a new game object on every call, so a test that needs a single environment should
        // keep the returned reference.
        return Engine::GameObject::Create("ClientEnvironment")
            .AddComponent<Helpers::Config::ClientEnvironment>(type);
    }

    // Steps the world by a thirtieth of a second, so 30 calls make one second of game time.
    void Frame() { world.Step(1.f / 30.f); }

private:
    std::string _previousPath;
    Engine::RuntimePlatform _previousPlatform = Engine::RuntimePlatform::Linux;
};

} // namespace DataTest

/*
 * Checks that a connectivity check running at a fixed interval tells of a loss and a recovery once
 * each. The fixture steps a world at 30 frames a second and feeds the component a reachability
 * value through a platform override. The component's callbacks append to a list and a memory sink
 * keeps its log lines, so a test changes the value between two checks and compares what was told
 * before and after the next one.
 */
#include "services/InternetConnection.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/Platform.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::NetworkReachability;

// The check in a world stepped by hand, with the reachability a test sets.
class InternetConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reads the member at call time, so a test changes the network by assigning to it. It
        // captures the fixture, which is why TearDown clears it.
        Engine::Platform::SetReachabilityOverride([this] { return reachability; });
        auto sink = std::make_unique<Engine::MemoryLogSink>();
        // Log takes ownership of the sink; the raw pointer stays for reading messages and for
        // removing it.
        log = sink.get();
        Engine::Log::AddSink(std::move(sink));
        connection = &Engine::GameObject::Create("InternetConnection")
                          .AddComponent<Game::Components::InternetConnection>();
        // Set before the first step, because that step schedules the first check.
        connection->CheckDuration = 1.f;
        connection->OnInternetConnectionLost = [this] { calls.push_back("lost"); };
        connection->OnInternetReconnected = [this] { calls.push_back("back"); };
        world.Step(1.f / 30.f); // first frame: status taken, first check scheduled
    }
    void TearDown() override {
        Engine::Log::RemoveSink(log);
        Engine::Platform::SetReachabilityOverride({});
    }
    void Seconds(float s) {
        // Adding a half rounds to the nearest frame: 0.4 s is 12 frames.
        for (int i = 0; i < static_cast<int>(s * 30.f + 0.5f); ++i)
            world.Step(1.f / 30.f);
    }
    int Lines(const std::string& text) const {
        int n = 0;
        for (const auto& m : log->Messages())
            n += m == text ? 1 : 0;
        return n;
    }
    NetworkReachability reachability = NetworkReachability::ViaLocalAreaNetwork;
    Engine::World world;
    Engine::MemoryLogSink* log = nullptr;
    Game::Components::InternetConnection* connection = nullptr;
    std::vector<std::string> calls;
};

TEST_F(InternetConnectionTest, ALossIsToldOnceAtTheNextCheck) {
    Seconds(0.5f);
    reachability = NetworkReachability::NotReachable;
    // 0.9 s in all, just short of the check at 1 s; the next 0.2 s passes it.
    Seconds(0.4f);
    EXPECT_TRUE(calls.empty()) << "not before the check";
    Seconds(0.2f);
    EXPECT_EQ(calls, (std::vector<std::string>{"lost"}));
    Seconds(3.f);
    EXPECT_EQ(Lines("==> [INTERNET] Internet Connection Lost!!"), 1) << "told once while it stays lost";
    reachability = NetworkReachability::ViaCarrierDataNetwork; // any reachable kind counts
    Seconds(1.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"lost", "back"}));
    EXPECT_EQ(Lines("==> [INTERNET] Internet Reconnected!!"), 1);
}

TEST_F(InternetConnectionTest, ALossShorterThanOneIntervalGoesUnnoticed) {
    // The loss lasts from 0.2 s to 0.5 s, so the check at 1 s finds the network back.
    Seconds(0.2f);
    reachability = NetworkReachability::NotReachable;
    Seconds(0.3f);
    reachability = NetworkReachability::ViaLocalAreaNetwork;
    Seconds(2.f);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(connection->CurrentInternetStatus());
}

} // namespace

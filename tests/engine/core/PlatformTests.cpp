/*
 * Checks where the data folder is placed, how numbers become text and back, and how an application
 * behaves while its window is paused. The folder test swaps environment variables through a scope
 * object that puts the old values back. The pause test hands the application a back end that
 * counts presents and waits, and reads those counts through a reference it kept.
 */
#include <Engine/App/Application.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/NumberText.h>
#include <Engine/Core/Time.h>
#include <Engine/Platform/Platform.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// Sets (or unsets, with nullopt) an environment variable for the test's lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        // The old value is copied into a string, because the pointer from getenv may go stale once
        // the variable is changed.
        if (const char* old = std::getenv(name))
            _old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // A variable that was unset before is unset again, while one that was empty is set to empty;
    // the optional keeps the two apart.
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DefaultDataPath, FollowsTheXdgRules) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::string expected;
    };
    // An absolute XDG path wins; a relative, empty or unset one falls back to the home folder, and
    // without that to a folder under the current directory.
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/HallPassHeist"},
        {"relative/xdg", "/home/p", "/home/p/.local/share/HallPassHeist"}, // a relative value is invalid
        {"", "/home/p", "/home/p/.local/share/HallPassHeist"},
        {std::nullopt, "/home/p", "/home/p/.local/share/HallPassHeist"},
        {std::nullopt, std::nullopt, "./HallPassHeistData"},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(Engine::Platform::DefaultDataPath(), c.expected) << (c.xdg ? *c.xdg : "(unset)");
    }
}

TEST(NumberText, ShortestTextReadsBackTheSameValue) {
    for (const float f : {0.1f, 1.f / 3.f, 1e-7f, 123456.78f, -2.5f, 0.f}) {
        float back = 0.f;
        ASSERT_TRUE(Engine::ParseNumber(Engine::ShortestText(f), back)) << Engine::ShortestText(f);
        // Compared exactly and without a tolerance, since the text must lead back to the very same
        // float, even for 1/3.
        EXPECT_EQ(back, f);
    }
    EXPECT_EQ(Engine::ShortestText(0.1f), "0.1");
    float ignored = 0.f;
    // The whole text must be a number: a tail as in "1.5x" or a leading space is refused.
    for (const char* bad : {"", "1.5x", " 2", "abc"})
        EXPECT_FALSE(Engine::ParseNumber(bad, ignored)) << bad;
}

// A back end whose window can be paused by the test.
class PausableBackend final : public Engine::PlatformBackend {
public:
    bool Initialize(const Engine::ApplicationConfig&, Engine::World&, std::string&) override { return true; }
    bool PumpEvents(Engine::World&) override { return true; }
    void Present(Engine::World&) override { ++presented; }
    // Reports a fixed 1/30 s without sleeping, so the clock in the test does not depend on real
    // time.
    float WaitForNextFrame(int) override {
        ++waits;
        return 1.f / 30.f;
    }
    bool Suspended() const override { return suspended; }
    bool suspended = false;
    int presented = 0, waits = 0;
};

TEST(ApplicationPause, APausedWindowStepsAndDrawsNothingAndGoesOnWhereItWas) {
    auto owned = std::make_unique<PausableBackend>();
    // Taken before the pointer is moved away; the move changes the owner but not the object's
    // address.
    PausableBackend& backend = *owned;
    Engine::Application app({}, std::move(owned));
    std::string error;
    ASSERT_TRUE(app.Initialize(error));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(app.RunFrame());
    const auto frames = Engine::Time::FrameCount();
    const float time = Engine::Time::Now();
    backend.suspended = true;
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(app.RunFrame());
    EXPECT_EQ(Engine::Time::FrameCount(), frames);
    EXPECT_EQ(Engine::Time::Now(), time);
    EXPECT_EQ(backend.presented, 5);
    // 5 running frames and 100 paused ones make 105 waits, while presents stay at 5.
    EXPECT_EQ(backend.waits, 105) << "a paused frame still waits, so it sleeps instead of spinning";
    backend.suspended = false;
    ASSERT_TRUE(app.RunFrame());
    EXPECT_EQ(Engine::Time::FrameCount(), frames + 1);
    // The paused waits reported 100/30 s, about 3.3 s in all, and none of it may reach the game
    // clock.
    EXPECT_NEAR(Engine::Time::Now() - time, 1.f / 30.f, 1e-5f) << "no jump over the paused time";
}

} // namespace

#include <Engine/Core/Log.h>
#include <Engine/Core/NumberText.h>
#include <Engine/Platform/Platform.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets (or unsets, with nullopt) an environment variable for the test's lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        if (const char* old = std::getenv(name))
            _old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DefaultDataPath, FollowsTheXdgRules) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::string expected;
    };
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
        EXPECT_EQ(back, f);
    }
    EXPECT_EQ(Engine::ShortestText(0.1f), "0.1");
    float ignored = 0.f;
    for (const char* bad : {"", "1.5x", " 2", "abc"})
        EXPECT_FALSE(Engine::ParseNumber(bad, ignored)) << bad;
}

} // namespace

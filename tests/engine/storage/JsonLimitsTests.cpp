/*
 * Feeds texts at and just past the depth and size bounds to JsonLimits and checks which are
 * refused. Check answers with an optional that stays empty for an accepted text, while Admit
 * answers with a bool and logs the refusal.
 */
#include <Engine/Core/Log.h>
#include <Engine/Storage/JsonLimits.h>
#include <gtest/gtest.h>

using Engine::Storage::JsonLimits;

namespace {

std::string Nested(std::size_t depth, char open = '[', char close = ']') {
    return std::string(depth, open) + std::string(depth, close);
}

TEST(JsonLimitsTest, DepthAndSizeAreBoundedBeforeAnyParse) {
    const std::size_t limit = JsonLimits::MaximumDepth;
    // Depth and size decide here, not valid syntax, so a text with stray closers passes. The case
    // of nested objects has limit + 1 levels: the outer object and the limit inside it.
    const struct {
        const char* name;
        std::string text;
        bool taken;
    } cases[] = {
        {"flat", R"({"a":[1,2,{"b":null}]})", true},
        {"at the limit", Nested(limit), true},
        {"one past the limit", Nested(limit + 1), false},
        {"100,000 deep, never closed", std::string(100000, '['), false},
        {"objects count as arrays do", "{\"a\":" + Nested(limit, '{', '}') + "}", false},
        {"brackets inside a text do not count", "[\"" + std::string(1000, '[') + "\"]", true},
        {"an escaped quote keeps the text open", "[\"\\\"" + std::string(1000, '{') + "\"]", true},
        {"stray closers do not go below zero", "]]]]" + Nested(limit), true},
        {"too large", std::string(JsonLimits::MaximumSize + 1, ' '), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!JsonLimits::Check(c.text).has_value(), c.taken) << c.name;
}

TEST(JsonLimitsTest, AdmitLogsOneLineNamingTheText) {
    Engine::ScopedLogCapture log;
    EXPECT_TRUE(JsonLimits::Admit("[1]", "The cache"));
    EXPECT_FALSE(JsonLimits::Admit(Nested(1000), "The cache"));
    // One line for two calls, so the accepted text logged nothing.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].message.find("The cache is refused unread: nested deeper than 64"),
              std::string::npos)
        << log.Lines()[0].message;
}

} // namespace

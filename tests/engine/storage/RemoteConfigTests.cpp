/*
 * Loads JSON into RemoteConfig from text or from a file and checks how typed getters convert each
 * value or fall back to the caller's default. The fixture loads one shared set of values for the
 * getter tests; the file tests build their own config, to show that a load replaces what was held
 * before, even when it fails.
 */
#include "TempFolder.h"

#include <Engine/Core/Log.h>
#include <Engine/Sdk/RemoteConfig.h>
#include <gtest/gtest.h>

using Engine::Sdk::RemoteConfig;
using StorageTest::TempFolder;

namespace {

constexpr const char* Values = R"({
  "inter_timer": 45, "as_text": "12", "not_a_number": "12a", "too_big": 3000000000, "float": 1.5,
  "on": true, "off_text": "FALSE", "yes": "yes",
  "latest_version": "{\"android_version\":\"1.4.0\"}",
  "level_content_data": [{"level": 1}]
})";

class RemoteConfigTest : public ::testing::Test {
protected:
    RemoteConfig rc;
    // A fatal failure here makes the framework skip the test body, so no getter runs on an empty
    // config.
    void SetUp() override { ASSERT_TRUE(rc.LoadText(Values)); }
};

TEST_F(RemoteConfigTest, WholeNumbers) {
    struct Case {
        const char* key;
        // -1 is the default passed in, and no key holds it, so it marks a value that was not
        // taken. Text counts when the whole of it is a number: "12" gives 12, "12a" does not.
        // 3000000000 is beyond the int range, and 1.5 is not rounded.
        int expected;
    } cases[] = {{"inter_timer", 45}, {"as_text", 12}, {"not_a_number", -1}, {"too_big", -1},
                 {"float", -1},       {"on", -1},      {"missing", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(rc.GetInt(c.key, -1), c.expected) << c.key;
}

TEST_F(RemoteConfigTest, Booleans) {
    EXPECT_TRUE(rc.GetBool("on", false));
    EXPECT_FALSE(rc.GetBool("off_text", true));
    EXPECT_TRUE(rc.GetBool("yes", true)); // not a boolean: the default
    // Asked with both defaults, since one answer alone could not be told from a conversion.
    EXPECT_FALSE(rc.GetBool("yes", false));
    EXPECT_TRUE(rc.GetBool("missing", true));
}

TEST_F(RemoteConfigTest, TextsAndJsonValues) {
    EXPECT_EQ(rc.Get("latest_version"), "{\"android_version\":\"1.4.0\"}");
    // A value that is not text comes back as compact JSON, so the space after the colon in the
    // source is gone.
    EXPECT_EQ(rc.Get("level_content_data"), "[{\"level\":1}]");
    EXPECT_EQ(rc.Get("inter_timer"), "45");
    EXPECT_EQ(rc.Get("missing"), std::nullopt);
    EXPECT_EQ(rc.Get("missing", "1.2"), "1.2");
}

TEST(RemoteConfigFileTest, UnreadableFileIsLoggedOnceAndHoldsNoValues) {
    TempFolder folder;
    const struct {
        const char* name;
        const char* text; // null: no file at all
    } cases[] = {{"missing", nullptr},
                 {"not json", "{\"a\":"},
                 {"not an object", "[1,2]"},
                 {"a member nested 100,000 deep", ""},
                 {"a folder", ""}};
    const std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    for (const auto& c : cases) {
        RemoteConfig rc;
        // Gives the config a value first, so that the checks below show a failed load clearing it.
        ASSERT_TRUE(rc.LoadText(R"({"a":1})"));
        const std::string file = folder.File("remote.json");
        std::filesystem::remove_all(file);
        if (c.text)
            TempFolder::Write(file, *c.text ? c.text : deep);
        if (c.text && std::string_view(c.name) == "a folder") {
            std::filesystem::remove(file);
            std::filesystem::create_directory(file);
        }
        // Capturing starts after the set-up, so the count covers LoadFile alone.
        Engine::ScopedLogCapture log;
        EXPECT_FALSE(rc.LoadFile(file)) << c.name;
        EXPECT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_NE(log.Lines().at(0).message.find(file), std::string::npos) << c.name;
        EXPECT_FALSE(rc.Has("a")) << c.name;
        EXPECT_EQ(rc.GetInt("a", 9), 9) << c.name;
    }
}

TEST(RemoteConfigFileTest, FileValuesReplaceEarlierOnes) {
    TempFolder folder;
    TempFolder::Write(folder.File("remote.json"), R"({"no_thanks_delay": 2})");
    RemoteConfig rc;
    ASSERT_TRUE(rc.LoadText(R"({"a":1})"));
    EXPECT_TRUE(rc.LoadFile(folder.File("remote.json")));
    EXPECT_EQ(rc.GetInt("no_thanks_delay", 8), 2);
    EXPECT_FALSE(rc.Has("a"));
}

} // namespace

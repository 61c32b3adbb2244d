/*
 * Points Resources at a temporary content folder and looks texts up by paths with and without an
 * extension. The root is shared static state: SetUp overrides it and TearDown clears the override,
 * so later tests find the default again.
 */
#include "TempFolder.h"

#include <Engine/Core/Log.h>
#include <Engine/Storage/Resources.h>
#include <filesystem>
#include <gtest/gtest.h>

using Engine::Resources;
using StorageTest::TempFolder;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    TempFolder folder;
    void SetUp() override {
        // The folder must exist first, because TempFolder::Write does not create one.
        std::filesystem::create_directories(folder.File("Config"));
        TempFolder::Write(folder.File("Config/config.json"), "{\"version\":\"cfg:1\"}");
        TempFolder::Write(folder.File("Config/notes.txt"), "plain");
        Resources::SetRoot(folder.Path());
    }
    void TearDown() override { Resources::SetRoot({}); }
};

TEST_F(ResourcesTest, PathsWithoutExtensionFindTheirFile) {
    EXPECT_EQ(Resources::LoadText("Config/config"), "{\"version\":\"cfg:1\"}");
    EXPECT_EQ(Resources::LoadText("Config/notes"), "plain");
    EXPECT_EQ(Resources::LoadText("Config/notes.txt"), "plain");
}

TEST_F(ResourcesTest, MissingResourceNamesThePathAndWhereItLooked) {
    Engine::ScopedLogCapture log;
    EXPECT_FALSE(Resources::LoadText("Config/shop_config"));
    // Stops here when nothing was logged, as the lines below index the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
    const std::string& message = log.Lines()[0].message;
    EXPECT_NE(message.find("\"Config/shop_config\""), std::string::npos) << message;
    EXPECT_NE(message.find(folder.File("Config/shop_config.json")), std::string::npos) << message;
    EXPECT_NE(message.find(Resources::RootVariable), std::string::npos) << message;
}

TEST_F(ResourcesTest, WithoutAnOverrideTheRootIsTheVariableOrTheExecutablesContentFolder) {
    Resources::SetRoot({});
    const char* env = std::getenv(Resources::RootVariable);
    // A variable that is set but empty counts as not set. One run checks just the branch that its
    // own environment selects.
    if (env && *env)
        EXPECT_EQ(Resources::Root(), env);
    else
        EXPECT_EQ(std::filesystem::path(Resources::Root()).filename(), "content");
}

} // namespace

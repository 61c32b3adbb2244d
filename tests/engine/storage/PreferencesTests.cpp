/*
 * Drives PreferencesStore against a real file in a fresh folder, then the application-wide
 * Preferences on top of it. Values are set in memory, reach the disk with Save, and are read back
 * through a second store on the same path, so a check of the file does not lean on the first
 * store's memory. Damaged files are written directly and failing disks are simulated with a fault
 * hook.
 */
#include "TempFolder.h"

#include <Engine/Core/Log.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Storage/FaultInjection.h>
#include <Engine/Storage/Preferences.h>
#include <Engine/Storage/SafeFile.h>
#include <cerrno>
#include <gtest/gtest.h>

using namespace Engine::Storage;
using StorageTest::TempFolder;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Built from folder, so it must stay declared after it: members are initialised in declaration
    // order.
    std::string path = folder.File("preferences.json");
};

TEST_F(PreferencesTest, ValuesKeepTheirKindAcrossASaveAndALoad) {
    {
        PreferencesStore store(path);
        store.SetString("name", "Guest \"quoted\"");
        store.SetInt("coins", -42);
        store.SetFloat("volume", 0.25f);
        ASSERT_TRUE(store.Save());
    }
    // The keys come out sorted, not in the order they were set (name, coins, volume). 0.25 has an
    // exact binary form, so its text is exact too.
    EXPECT_EQ(TempFolder::Read(path), R"({"coins":-42,"name":"Guest \"quoted\"","volume":0.25})");
    PreferencesStore store(path);
    EXPECT_EQ(store.GetString("name"), "Guest \"quoted\"");
    EXPECT_EQ(store.GetInt("coins"), -42);
    EXPECT_FLOAT_EQ(store.GetFloat("volume"), 0.25f);
    // Asking for another kind gives the default, as a missing key does.
    EXPECT_EQ(store.GetInt("name", 7), 7);
    EXPECT_EQ(store.GetString("coins", "none"), "none");
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_TRUE(store.HasKey("coins"));
    EXPECT_FALSE(store.HasKey("missing"));
}

TEST_F(PreferencesTest, NothingIsWrittenUntilSave) {
    PreferencesStore store(path);
    store.SetInt("a", 1);
    EXPECT_FALSE(TempFolder::Exists(path));
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(TempFolder::Exists(path));
    EXPECT_FALSE(store.HasUnsavedChanges());
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAll) {
    PreferencesStore store(path);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    ASSERT_TRUE(store.Save());
    store.SetInt("a", 3);
    ASSERT_TRUE(store.Save()); // the backup now holds a = 1, b = 2
    store.DeleteKey("b");
    EXPECT_FALSE(store.HasKey("b"));

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    // DeleteAll reaches the disk without a Save, unlike DeleteKey and the setters.
    EXPECT_EQ(folder.Listing(), ""); // no backup left to bring deleted values back
    EXPECT_FALSE(PreferencesStore(path).HasKey("a"));
}

TEST_F(PreferencesTest, UnreadableFileFallsBackToItsBackup) {
    PreferencesStore first(path);
    first.SetString("settings", "one");
    ASSERT_TRUE(first.Save());
    first.SetString("settings", "two");
    ASSERT_TRUE(first.Save());
    // Cuts the JSON short in the main file only. Two saves came first because the backup holds the
    // version before the last one, here "one".
    TempFolder::Write(path, "{\"settings\":");
    EXPECT_EQ(PreferencesStore(path).GetString("settings"), "one");
}

TEST_F(PreferencesTest, StoredValuesOfOtherKindsAreSkipped) {
    // 99999999999 does not fit an int, whose largest value is 2147483647, so it is skipped rather
    // than cut down. One unusable member does not cost the others: n still loads.
    TempFolder::Write(path, R"({"flag":true,"list":[1],"nothing":null,"big":99999999999,"n":5})");
    PreferencesStore store(path);
    EXPECT_FALSE(store.HasKey("flag"));
    EXPECT_FALSE(store.HasKey("list"));
    EXPECT_FALSE(store.HasKey("nothing"));
    EXPECT_FALSE(store.HasKey("big"));
    EXPECT_EQ(store.GetInt("n"), 5);
}

TEST_F(PreferencesTest, FailedSaveIsLoggedOnceKeptInMemoryAndRetried) {
    PreferencesStore store(path);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    Engine::ScopedLogCapture log;
    {
        // A non-zero return makes the file operation fail with that errno. The hook ends with this
        // block, so the later Save meets a working disk.
        ScopedFaultHook full([](FileOp, std::string_view) { return ENOSPC; });
        store.SetInt("a", 2);
        EXPECT_FALSE(store.Save());
        store.SetInt("a", 3);
        EXPECT_FALSE(store.Save());
    }
    int errors = 0;
    for (const auto& line : log.Lines())
        errors += line.level == Engine::LogLevel::Error;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(store.GetInt("a"), 3);
    // A new store sees what is on disk, still 1, while the failing store keeps 3 in memory for the
    // retry.
    EXPECT_EQ(PreferencesStore(path).GetInt("a"), 1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferencesStore(path).GetInt("a"), 3);
}

TEST_F(PreferencesTest, TheApplicationStoreFollowsTheDataFolder) {
    const std::string previous = Engine::Platform::PersistentDataPath();
    Engine::Platform::SetPersistentDataPath(folder.Path());
    // The folder has to be set before Reload, which drops the values held for the previous one.
    // The state is shared by the whole process, so the end of the test puts the old folder back
    // and reloads again.
    Preferences::Reload();
    Preferences::SetString("k", "v");
    EXPECT_TRUE(Preferences::Save());
    EXPECT_TRUE(TempFolder::Exists(folder.File(Preferences::FileName)));
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetString("k"), "v");
    Engine::Platform::SetPersistentDataPath(previous);
    Preferences::Reload();
}

} // namespace

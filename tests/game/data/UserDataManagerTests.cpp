/*
 * Drives UserDataManager against real files in a temporary folder. Initialize loads the progress
 * through PrefsManager or starts a new player; changes then alter the progress in memory and
 * request a save, which Frame() carries out at the end of the frame. Tests read the file back with
 * OnDisk to compare it with memory, and make file operations fail through a fault hook. A new
 * player's first save is already waiting after Initialize, so tests that look at pending saves run
 * one Frame() first.
 */
#include "DataTestSupport.h"
#include "data/NrbfStringRecord.h"
#include "data/UserDataManager.h"
#include "foundation/ZephTaskHost.h"

#include <Engine/Core/Log.h>
#include <Engine/Storage/FaultInjection.h>
#include <Engine/Storage/SafeFile.h>
#include <cerrno>

using namespace DataTest;
using Engine::Storage::FileOp;
using Engine::Storage::SafeFile;
using Engine::Storage::ScopedFaultHook;
using Game::Managers::AnalyticsManager;
using Helpers::User::PrefsManager;
using Helpers::User::ShopItemData;
using Helpers::User::UserDataManager;
using Helpers::User::UserProgress;

namespace {

class UserDataTest : public DataFixture {
protected:
    // The name belongs to the Local environment, which Environment() gives by default; Production
    // uses another file.
    std::string SavePath() const { return folder.File("PlayerProgress_Local.dat"); }

    // The record the save file holds now, or nothing.
    std::optional<UserProgress> OnDisk() { return PrefsManager::Decode(TempFolder::Read(SavePath())); }

    // Writes through SafeFile, so a second call turns the first record into the backup. A failed
    // ASSERT leaves only this helper, not the test that called it.
    void Store(const UserProgress& progress) {
        ASSERT_TRUE(SafeFile::Write(SavePath(), PrefsManager::Encode(progress)));
    }

    // Sets only the two flags that decide which entry is worn; Preview is left alone, so the tests
    // can see Initialize set it.
    static std::shared_ptr<ShopItemData> Item(const char* id, bool owned, bool selected) {
        auto d = std::make_shared<ShopItemData>(id);
        d->Owned = owned;
        d->Selected = selected;
        return d;
    }

    // Counts matching lines, not occurrences: a line that holds the text twice adds one.
    int CountLines(const Engine::ScopedLogCapture& log, std::string_view text) {
        int n = 0;
        for (const auto& line : log.Lines())
            n += line.message.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(UserDataTest, FirstStartRegistersANewPlayerAndWritesTheFileAtTheEndOfTheFrame) {
    UserDataManager manager(Environment());
    int loadedCalls = 0;
    // Has to be set before Initialize, which calls it before returning.
    manager.OnUserDataLoaded = [&] { ++loadedCalls; };
    EXPECT_FALSE(manager.IsUserDataLoaded());
    Engine::ScopedLogCapture log;
    manager.Initialize(nullptr);

    EXPECT_TRUE(manager.IsUserDataLoaded());
    EXPECT_EQ(loadedCalls, 1);
    EXPECT_TRUE(log.Contains("[Helpers.User.UserDataManager] => New User Registered!!"));
    EXPECT_EQ(manager.Progress->Level, 1);
    EXPECT_EQ(manager.Progress->CoinAmount, 0);
    EXPECT_EQ(manager.Progress->UserId, "device-1");
    // A new player does not start with an empty shop list: the entry "empty" stands for wearing
    // nothing and is already owned, selected and previewed.
    ASSERT_EQ(manager.Progress->ShopItemDatas.size(), 1u);
    const ShopItemData& empty = *manager.Progress->ShopItemDatas[0];
    EXPECT_EQ(empty.Id, "empty");
    EXPECT_TRUE(empty.Owned && empty.Selected && empty.Preview);

    EXPECT_FALSE(TempFolder::Exists(SavePath())); // not before the frame ends
    Frame();
    std::optional<UserProgress> disk = OnDisk();
    ASSERT_TRUE(disk);
    EXPECT_EQ(disk->UserId, "device-1");
    ASSERT_EQ(disk->ShopItemDatas.size(), 1u);
    EXPECT_TRUE(disk->ShopItemDatas[0]->Selected);
    EXPECT_TRUE(log.Contains("[Helpers.User.PrefsManager] => User Data Saved => {\"level\":1,"));
}

TEST_F(UserDataTest, ChangesOfOneFrameMakeOneWriteAfterTheLast) {
    // Starting from a stored player means no new player's save is waiting, so the one write
    // counted below comes from the changes alone.
    UserProgress stored;
    stored.Level = 4;
    Store(stored);
    UserDataManager manager(Environment());
    manager.Initialize(nullptr);
    std::vector<int> balances;
    manager.CoinAmountChanged += [&](int coins) { balances.push_back(coins); };
    Engine::ScopedLogCapture log;

    manager.CoinEarned(10, "level_complete");
    manager.CoinEarned(20, "debug");
    manager.CoinEarned(30, "shop_reward_button");
    manager.LevelPassed();
    // Listeners hear each running total at once (10, 10 + 20, 30 + 30), while the file still holds
    // 0 until the frame ends.
    EXPECT_EQ(balances, (std::vector<int>{10, 30, 60}));
    EXPECT_EQ(OnDisk()->CoinAmount, 0);
    Frame();
    EXPECT_EQ(CountLines(log, "User Data Saved"), 1);
    EXPECT_EQ(OnDisk()->CoinAmount, 60);
    EXPECT_EQ(OnDisk()->Level, 5);
    Frame();
    EXPECT_EQ(CountLines(log, "User Data Saved"), 1); // nothing changed: nothing written

    const auto& calls = AnalyticsManager::Instance()->Calls();
    // Three calls for four changes: passing a level reports nothing to analytics here.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].Name, "CoinEarned");
    EXPECT_EQ(calls[2].Amount, 30);
    EXPECT_EQ(calls[2].FinalAmount, 60);
    EXPECT_EQ(calls[2].Source, "shop_reward_button");
}

// The scheduled write outlives the manager and must notice that it is gone. The missing file also
// shows that the destructor does not save, so a waiting change is lost unless something writes it
// first.
TEST_F(UserDataTest, AManagerGoneBeforeTheEndOfTheFrameIsNotTouched) {
    {
        UserDataManager manager(Environment());
        manager.Initialize(nullptr); // schedules the new player's write
    }
    Frame();
    EXPECT_FALSE(TempFolder::Exists(SavePath()));
}

TEST_F(UserDataTest, CoinChangesOfZeroOrLessDoNothing) {
    UserDataManager manager(Environment());
    manager.Initialize(nullptr);
    // Lets the new player's own save finish; otherwise WillSaveNextFrame would be true whatever
    // the calls below do.
    Frame();
    int raised = 0;
    manager.CoinAmountChanged += [&](int) { ++raised; };
    for (int amount : {0, -5}) {
        manager.CoinEarned(amount, "debug");
        manager.CoinSpent(amount, "shop", "hat");
    }
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(manager.WillSaveNextFrame());
    EXPECT_TRUE(AnalyticsManager::Instance()->Calls().empty());
}

TEST_F(UserDataTest, SpendingHasNoFloorAndIsReportedWithTheItem) {
    UserDataManager manager(Environment());
    manager.Initialize(nullptr);
    // The player is at level 1, so the 7 expected below shows that the reported level comes from
    // AnalyticsManager and not from the progress.
    AnalyticsManager::Instance()->SetLevel(7);
    manager.CoinSpent(150, "shop", "hat");
    // The manager does not check whether the player can pay: 0 - 150 stays -150 in memory. Callers
    // have to compare the price with the balance first.
    EXPECT_EQ(manager.Progress->CoinAmount, -150);
    const auto& call = AnalyticsManager::Instance()->Calls().back();
    EXPECT_EQ(call.Name, "CoinSpent");
    EXPECT_EQ(call.Level, 7);
    EXPECT_EQ(call.FinalAmount, -150);
    EXPECT_EQ(call.ItemId, "hat");
}

TEST_F(UserDataTest, BalanceStopsAtThe32BitLimits) {
    UserProgress stored;
    stored.CoinAmount = 2147483600;
    Store(stored);
    UserDataManager manager(Environment());
    manager.Initialize(nullptr);
    // 2147483600 + 1000 would pass the 32-bit maximum by 953, so the balance stops at the maximum
    // instead of wrapping to a negative number.
    manager.CoinEarned(1000, "debug");
    EXPECT_EQ(manager.Progress->CoinAmount, 2147483647);
}

TEST_F(UserDataTest, GetShopItemDataAppendsOnceAndSaves) {
    UserDataManager manager(Environment());
    manager.Initialize(nullptr);
    Frame();
    // Asking for an unknown id is not a plain read: it appends a blank entry and requests a save.
    auto hat = manager.GetShopItemData("hat");
    EXPECT_EQ(hat->Id, "hat");
    EXPECT_FALSE(hat->Owned || hat->Selected || hat->Preview || hat->ProgressCompleted);
    EXPECT_EQ(hat->WatchedAdCount, 0);
    EXPECT_TRUE(manager.WillSaveNextFrame());
    Frame();
    EXPECT_EQ(OnDisk()->ShopItemDatas.size(), 2u);
    // The same pointer comes back, so a change made through it is a change to the stored entry,
    // and finding an existing entry requests no save.
    EXPECT_EQ(manager.GetShopItemData("hat"), hat);
    EXPECT_FALSE(manager.WillSaveNextFrame());
    EXPECT_NE(manager.GetShopItemData("Hat"), hat); // ids compare exactly
}

// The event is raised in both cases; the argument decides only whether a save is requested.
TEST_F(UserDataTest, ShopItemStateChangedSavesOnlyWhenAsked) {
    UserDataManager manager(Environment());
    manager.Initialize(nullptr);
    Frame();
    int raised = 0;
    manager.ShopStateChangedEvent += [&] { ++raised; };
    manager.ShopItemStateChanged(false);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(manager.WillSaveNextFrame());
    manager.ShopItemStateChanged(true);
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(manager.WillSaveNextFrame());
}

// The order of choice is the first entry both owned and selected, then the first owned one, then
// "empty", which is added if absent and made owned. In the second case B is selected but not
// owned, so A, the first owned entry, is worn.
TEST_F(UserDataTest, InitializeLeavesExactlyOneEntrySelectedAndPreviewed) {
    const struct {
        const char* name;
        std::vector<std::tuple<const char*, bool, bool>> entries; // id, owned, selected
        const char* worn;
        // The expected length shows whether an entry was added. Only the last case grows, from one
        // entry to two.
        std::size_t count;
    } cases[] = {
        {"two owned and selected: the first", {{"A", true, true}, {"B", true, true}}, "A", 2},
        {"selected but not owned loses", {{"A", true, false}, {"B", false, true}}, "A", 2},
        {"first owned when none selected",
         {{"A", false, false}, {"B", true, false}, {"C", true, false}},
         "B",
         3},
        {"nothing owned: the bare hand", {{"A", false, true}, {"empty", false, false}}, "empty", 2},
        {"nothing owned, no bare hand: added", {{"A", false, true}}, "empty", 2},
    };
    for (const auto& c : cases) {
        UserProgress stored;
        for (const auto& [id, owned, selected] : c.entries)
            stored.ShopItemDatas.push_back(Item(id, owned, selected));
        Store(stored);
        UserDataManager manager(Environment());
        manager.Initialize(nullptr);
        const auto& items = manager.Progress->ShopItemDatas;
        ASSERT_EQ(items.size(), c.count) << c.name;
        for (const auto& d : items) {
            const bool worn = d->Id == c.worn;
            // Checked for every entry, because the losers must be cleared as well: two selected
            // entries in the file must not both stay worn.
            EXPECT_EQ(d->Selected, worn) << c.name << ": " << d->Id;
            EXPECT_EQ(d->Preview, worn) << c.name << ": " << d->Id;
            if (worn) {
                EXPECT_TRUE(d->Owned) << c.name;
            }
        }
        EXPECT_FALSE(manager.WillSaveNextFrame()) << c.name; // the normalisation alone writes nothing
    }
}

// NrbfStringRecord wraps any JSON text, so a test can store a record that lacks a member. A
// missing level means 1, whereas a written level of 0 makes the record unreadable, as a later test
// shows.
TEST_F(UserDataTest, AFileWithoutLevelLoadsLevelOne) {
    ASSERT_TRUE(SafeFile::Write(SavePath(), Helpers::User::NrbfStringRecord::Encode(R"({"coin":70})")));
    UserDataManager manager(Environment());
    manager.Initialize(nullptr);
    EXPECT_EQ(manager.Progress->Level, 1);
    EXPECT_EQ(manager.Progress->CoinAmount, 70);
}

TEST_F(UserDataTest, EachEnvironmentKeepsItsOwnFile) {
    UserDataManager manager(Environment(Helpers::Config::EnvironmentType::Production));
    EXPECT_EQ(manager.Prefs().FileName(), "PlayerProgress_Production.dat");
    EXPECT_EQ(manager.Prefs().UserDataPath(), folder.File("PlayerProgress_Production.dat"));
}

TEST_F(UserDataTest, ACorruptSaveFileIsKeptAsideAndTheBackupLoaded) {
    // The second Store moves level 8 into the backup. The torn file is then written past SafeFile,
    // which leaves that backup as it is, so loading falls back from 9 to 8 and one save is lost
    // rather than all of them.
    UserProgress v1;
    v1.Level = 8;
    Store(v1);
    UserProgress v2;
    v2.Level = 9;
    Store(v2);
    TempFolder::Write(SavePath(), TempFolder::Read(SavePath()).substr(0, 40)); // a torn file
    Engine::ScopedLogCapture log;
    UserDataManager manager(Environment());
    manager.Initialize(nullptr);
    EXPECT_EQ(manager.Progress->Level, 8);
    EXPECT_FALSE(log.Contains("New User Registered!!"));
    EXPECT_TRUE(log.Contains("loaded its backup"));
    EXPECT_TRUE(TempFolder::Exists(SavePath() + ".unreadable-1"));
}

TEST_F(UserDataTest, WithNothingReadableANewPlayerStartsAndTheOldFilesStayAside) {
    TempFolder::Write(SavePath(), "garbage");
    UserDataManager manager(Environment());
    // The unreadable file is moved aside during loading, before the new player's save takes its
    // name in the next frame.
    manager.Initialize(nullptr);
    EXPECT_EQ(manager.Progress->Level, 1);
    Frame();
    EXPECT_EQ(TempFolder::Read(SavePath() + ".unreadable-1"), "garbage");
    EXPECT_TRUE(OnDisk());
}

TEST_F(UserDataTest, DeleteUserDataRemovesBackupsAndPreferencesAndKeepsMemory) {
    UserDataManager manager(Environment());
    manager.Initialize(nullptr);
    Frame();
    // A backup appears only when an existing file is replaced, so a second save is needed to have
    // both files to delete.
    manager.LevelPassed();
    Frame(); // main and backup now exist
    Engine::Storage::Preferences::SetString("settings", "{}");
    ASSERT_TRUE(Engine::Storage::Preferences::Save());
    ASSERT_TRUE(TempFolder::Exists(SafeFile::BackupPath(SavePath())));

    manager.DeleteUserData();
    // The listing covers the whole folder, so the preferences file has to be gone too, not just
    // the progress and its backup.
    EXPECT_EQ(folder.Listing(), "");
    EXPECT_FALSE(Engine::Storage::Preferences::HasKey("settings"));
    // The running manager keeps level 2, from 1 + 1; only a manager that loads afterwards sees a
    // new player.
    EXPECT_EQ(manager.Progress->Level, 2);

    UserDataManager fresh(Environment());
    fresh.Initialize(nullptr);
    EXPECT_EQ(fresh.Progress->Level, 1);
}

TEST_F(UserDataTest, AskedToUpdateRecordsTheVersionAndSaves) {
    UserDataManager manager(Environment());
    manager.Initialize(nullptr);
    Frame();
    manager.AskedToUpdate("1.4.0");
    Frame();
    EXPECT_EQ(OnDisk()->LastAskedAppVersion, "1.4.0");
}

// The k-th file operation of a save fails, once or from k on, for every k: no
// crash, the last good file stays loadable, the progress stays in memory, the
// failure is logged once, and the next change saves once the fault is gone.
TEST_F(UserDataTest, EveryFileOperationOfASaveMayFail) {
    UserDataManager manager(Environment());
    manager.Initialize(nullptr);
    Frame();

    // A trial save with a hook that returns 0, meaning no fault, counts the file operations. It
    // replaces an existing file, as the saves in the loop do, so k covers the backup steps as
    // well.
    std::size_t operations = 0;
    {
        ScopedFaultHook count([&](FileOp, std::string_view) {
            ++operations;
            return 0;
        });
        manager.LevelPassed();
        Frame();
    }
    // Guards against a hollow pass: if the hook saw no operations, the loop below would run no
    // rounds and check nothing.
    ASSERT_GE(operations, 8u);

    for (bool persistent : {false, true}) {
        for (std::size_t k = 1; k <= operations; ++k) {
            SCOPED_TRACE((persistent ? "from operation " : "only operation ") + std::to_string(k));
            const int before = manager.Progress->Level;
            // Each round starts with disk and memory in step; the last checks of the previous
            // round make sure of it.
            ASSERT_EQ(OnDisk()->Level, before);
            Engine::ScopedLogCapture log;
            {
                std::size_t n = 0;
                ScopedFaultHook fail([&](FileOp, std::string_view) {
                    ++n;
                    // For k = 3, a single fault fails operation 3 and lets the rest through, so
                    // the second write can succeed. A persistent one fails operation 3 and all
                    // later ones, so neither write gets through.
                    return (n == k || (persistent && n > k)) ? ENOSPC : 0;
                });
                manager.LevelPassed();
                Frame();
                manager.CoinEarned(1, "debug"); // a second failing write is not logged again
                Frame();
            }
            int errors = 0;
            for (const auto& line : log.Lines())
                errors += line.level == Engine::LogLevel::Error;
            // A failed save must not undo the change in memory, because the next attempt writes
            // from there.
            EXPECT_EQ(manager.Progress->Level, before + 1);
            // What loads now is the last good state: before the change, or after it
            // when only the final folder flush failed (or a later write went through).
            std::shared_ptr<UserProgress> loaded = PrefsManager(Environment()).LoadUserData();
            ASSERT_TRUE(loaded);
            EXPECT_TRUE(loaded->Level == before || loaded->Level == before + 1) << loaded->Level;
            // With a single fault, no error line at all is accepted too; a lasting fault must be
            // logged exactly once although two writes fail.
            EXPECT_LE(errors, 1);
            if (persistent) {
                EXPECT_EQ(errors, 1);
            }

            manager.CoinEarned(1, "debug"); // the fault is gone: this change saves everything
            Frame();
            ASSERT_TRUE(OnDisk());
            // Only coins changed since the fault went away, yet the level reaches the disk too,
            // because a save writes the whole progress and not just the latest change.
            EXPECT_EQ(OnDisk()->Level, before + 1);
            EXPECT_EQ(OnDisk()->CoinAmount, manager.Progress->CoinAmount);
        }
    }
}

} // namespace

namespace {

// Save records that cannot be played are unreadable like torn ones: the
// backup is tried, then a new player starts, and the bad file stays aside.
TEST_F(UserDataTest, ARecordThatCannotBePlayedIsNotASave) {
    const struct {
        const char* name;
        const char* json;
    } cases[] = {{"level 0", R"({"level":0,"coin":50})"}, {"negative level", R"({"level":-3})"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own for each case, so the backup and the .unreadable-1 file of one case
        // cannot affect the next.
        TempFolder fresh;
        Engine::Platform::SetPersistentDataPath(fresh.Path());
        const std::string save = fresh.File("PlayerProgress_Local.dat");
        UserProgress good;
        good.Level = 7;
        ASSERT_TRUE(SafeFile::Write(save, PrefsManager::Encode(good)));
        // Written through SafeFile after the good record, so level 7 becomes the backup that
        // loading falls back on.
        ASSERT_TRUE(SafeFile::Write(save, Helpers::User::NrbfStringRecord::Encode(c.json)));
        UserDataManager manager(Environment());
        manager.Initialize(nullptr);
        EXPECT_EQ(manager.Progress->Level, 7); // the backup
        EXPECT_EQ(TempFolder::Read(save + ".unreadable-1"), Helpers::User::NrbfStringRecord::Encode(c.json));

        // With no backup either, a new player.
        ASSERT_TRUE(SafeFile::Delete(save));
        TempFolder::Write(save, Helpers::User::NrbfStringRecord::Encode(c.json));
        UserDataManager second(Environment());
        second.Initialize(nullptr);
        EXPECT_EQ(second.Progress->Level, 1);
    }
    // Each case's folder is gone when its round ends, so the data path goes back to the fixture's
    // folder.
    Engine::Platform::SetPersistentDataPath(folder.Path());
}

// Unlike a level below 1, a negative balance does not make the record unreadable: level 5 is kept
// and -40 becomes 0. A balance overspent in memory therefore comes back as 0 after a restart.
TEST_F(UserDataTest, ANegativeBalanceReadsAsZeroAndStrayBytesCostNoProgress) {
    const std::string record = Helpers::User::NrbfStringRecord::Encode(R"({"level":5,"coin":-40})");
    TempFolder::Write(SavePath(), record + "\n\0\0junk");
    Engine::ScopedLogCapture log;
    UserDataManager manager(Environment());
    manager.Initialize(nullptr);
    EXPECT_EQ(manager.Progress->Level, 5);
    EXPECT_EQ(manager.Progress->CoinAmount, 0);
    EXPECT_TRUE(log.Contains("stray bytes after its record"));
    EXPECT_FALSE(TempFolder::Exists(SavePath() + ".unreadable-1"));
}

// The last save is not lost: a failed write is retried on a back-off without
// any further change, and Flush (quit) reports a save that still fails.
TEST_F(UserDataTest, AFailedSaveIsRetriedUntilItIsOnDisk) {
    UserDataManager manager(Environment());
    manager.Initialize(nullptr);
    Frame();
    ASSERT_EQ(OnDisk()->Level, 1);

    // The hook holds this flag by reference, so clearing it later ends the fault while the hook
    // stays installed. Only opening a file for writing fails; reads still work, which OnDisk
    // relies on.
    bool full = true;
    ScopedFaultHook fail(
        [&](FileOp op, std::string_view) { return full && op == FileOp::OpenWrite ? ENOSPC : 0; });
    manager.LevelPassed();
    Frame();
    EXPECT_TRUE(manager.SaveFailing());
    EXPECT_EQ(OnDisk()->Level, 1);
    // Flush tries to write at once and returns false when the change is still not on disk, so a
    // caller must not take it as done.
    EXPECT_FALSE(manager.Flush()); // what quit sees while the disk is full

    full = false; // space again: the retry writes it with no change from the player
    // The retry waits some frames before it runs, so the loop allows up to 90 of them and ends as
    // soon as the save succeeds. The bound keeps a retry that never comes from hanging the test.
    for (int frame = 0; frame < 30 * 3 && manager.SaveFailing(); ++frame)
        Frame();
    EXPECT_FALSE(manager.SaveFailing());
    EXPECT_EQ(OnDisk()->Level, 2);
    EXPECT_TRUE(manager.Flush());
}

TEST_F(UserDataTest, LosingTheFocusWritesWhatWaits) {
    UserDataManager manager(Environment());
    manager.Initialize(nullptr);
    Frame();
    manager.CoinEarned(30, "debug");
    // The write happens inside this call, with no Frame(), since an app sent to the background may
    // not get another frame. It also clears the waiting request, so the same state is not written
    // twice.
    Engine::Platform::NotifyFocusLost(); // before the end of the frame
    EXPECT_EQ(OnDisk()->CoinAmount, 30);
    EXPECT_FALSE(manager.WillSaveNextFrame());
}

TEST_F(UserDataTest, ASaveRequestNeverSticksWhenItsTaskCannotRun) {
    UserDataManager manager(Environment());
    manager.Initialize(nullptr);
    Frame();
    // The task host switched off: no task can start on it, nor finish.
    Helpers::Utils::ZephTaskHost::Instance().GetGameObject().SetActive(false);
    manager.LevelPassed();
    // With no task able to run, the manager writes within the call itself instead of leaving a
    // request that nobody would carry out.
    EXPECT_EQ(OnDisk()->Level, 2);
    // The second change is the real check: had the first left its request marked as waiting, this
    // one would count as already scheduled and level 3 would not reach the disk.
    manager.LevelPassed();
    EXPECT_EQ(OnDisk()->Level, 3);
    // The host is shared by the whole process, so it is switched on again, after which saving goes
    // back to the end of the frame.
    Helpers::Utils::ZephTaskHost::Instance().GetGameObject().SetActive(true);
    manager.LevelPassed();
    Frame();
    EXPECT_EQ(OnDisk()->Level, 4);
}

} // namespace

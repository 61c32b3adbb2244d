// A child process saves in a loop and is killed with SIGKILL at 200 random
// moments; after every kill the save file loads and holds the state before or
// after the interrupted save, never a new player.

#include "ChildProcess.h"
#include "DataTestSupport.h"
#include "data/PrefsManager.h"

#include <Engine/Storage/SafeFile.h>
#include <cstdio>
#include <random>
#include <sstream>

using namespace DataTest;
using Helpers::User::PrefsManager;
using Helpers::User::ShopItemData;
using Helpers::User::UserProgress;

namespace {

class CrashTest : public DataFixture {};

// The level of the last "ready" or "saved" line, or `fallback` when there is none.
int LastAcknowledged(const std::string& output, int fallback) {
    std::istringstream lines(output);
    std::string word;
    int level = fallback;
    int value = 0;
    while (lines >> word >> value)
        if (word == "ready" || word == "saved")
            level = value;
    return level;
}

TEST_F(CrashTest, KilledWhileSavingTheFileHoldsTheStateBeforeOrAfter) {
    auto& environment = Environment();
    {
        UserProgress first;
        first.CoinAmount = 3;
        first.UserId = "device-1";
        for (int i = 0; i < 60; ++i) // a file of some kilobytes, so kills land inside writes too
            first.ShopItemDatas.push_back(
                std::make_shared<ShopItemData>("accessory_number_" + std::to_string(i)));
        ASSERT_TRUE(PrefsManager(environment).SaveUserData(first));
    }
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> moment(0, 40);
    int known = 1;          // the level the file held when the child started
    int afterStates = 0;    // kills after a save completed but before its "saved" line
    int duringWrite = 0;    // kills that left a temporary file: the write was under way
    int betweenRenames = 0; // kills that left no main file: only the backup held the state
    const std::string savePath = folder.File("PlayerProgress_Local.dat");
    for (int kill = 0; kill < 200; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        ChildProcess child({SAVE_LOOP_TOOL, folder.Path()});
        ASSERT_TRUE(child.Started());
        // The first kills land during start-up; the others inside the save loop, however long the
        // child takes to start on this machine (a sanitizer build on a busy one takes longer than
        // the whole window).
        if (kill >= 10)
            child.ReadUntil("ready", 10000);
        child.ReadFor(kill < 10 ? kill : moment(random));
        child.Kill();
        ASSERT_EQ(child.Wait(), 128 + SIGKILL) << child.Output();
        child.ReadAll();
        const int acknowledged = LastAcknowledged(child.Output(), known);

        duringWrite += TempFolder::Exists(Engine::Storage::SafeFile::TempPath(savePath));
        betweenRenames += !TempFolder::Exists(savePath);
        std::shared_ptr<UserProgress> loaded = PrefsManager(environment).LoadUserData();
        ASSERT_TRUE(loaded) << "a new player after the kill; folder: " << folder.Listing();
        EXPECT_TRUE(loaded->Level == acknowledged || loaded->Level == acknowledged + 1)
            << "loaded " << loaded->Level << ", last completed save " << acknowledged;
        EXPECT_EQ(loaded->CoinAmount, loaded->Level * 3);
        EXPECT_EQ(loaded->ShopItemDatas.size(), 60u);
        EXPECT_EQ(loaded->UserId, "device-1");
        afterStates += loaded->Level == acknowledged + 1;
        known = loaded->Level;
    }
    // The children did save between the kills. How many saves fit between two kills depends on
    // the machine's load (a busy two-core machine saves far fewer), so only progress is asked.
    EXPECT_GT(known, 10);
    EXPECT_FALSE(TempFolder::Exists(Engine::Storage::SafeFile::TempPath(savePath)));
    EXPECT_GT(duringWrite, 0); // the kills did land inside writes
    std::printf("200 kills: %d during a write, %d between the renames, %d right after a save\n", duringWrite,
                betweenRenames, afterStates);
}

} // namespace

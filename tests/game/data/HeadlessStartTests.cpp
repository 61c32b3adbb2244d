// The game itself, started headless on an empty data folder, writes a save
// file for a new player once its boot has reached the player data (after the
// first loading-bar step, about half a second in), before the game scene.

#include "ChildProcess.h"
#include "DataTestSupport.h"
#include "data/PrefsManager.h"

#include <Engine/Storage/Resources.h>

using namespace DataTest;
using Helpers::User::PrefsManager;

namespace {

class HeadlessStart : public ::testing::Test {
protected:
    TempFolder folder;

    // Runs the game; the content folder next to the binary is used, not the test's.
    int Run(std::vector<std::string> extra, std::string* output = nullptr) {
        std::vector<std::string> args = {HALLPASS_EXECUTABLE, "--headless", "--frames", "25",
                                         "--data-dir",        folder.Path()};
        args.insert(args.end(), extra.begin(), extra.end());
        ChildProcess game(args, {Engine::Resources::RootVariable});
        game.ReadAll();
        if (output)
            *output = game.Output();
        return game.Wait();
    }
};

TEST_F(HeadlessStart, TheBootWritesANewPlayersSaveFile) {
    ASSERT_EQ(Run({"--log", folder.File("game.log")}), 0);
    // The built-in documents came from the content folder next to the binary.
    const std::string log = TempFolder::Read(folder.File("game.log"));
    EXPECT_NE(log.find(std::string("game version 14.") + HALLPASS_APP_VERSION), std::string::npos) << log;
    EXPECT_EQ(log.find(" error "), std::string::npos) << log;
    std::optional<Helpers::User::UserProgress> progress =
        PrefsManager::Decode(TempFolder::Read(folder.File("PlayerProgress_Local.dat")));
    ASSERT_TRUE(progress) << folder.Listing();
    EXPECT_EQ(progress->Level, 1);
    EXPECT_EQ(progress->CoinAmount, 0);
    EXPECT_FALSE(progress->UserId.empty());
    ASSERT_EQ(progress->ShopItemDatas.size(), 1u);
    EXPECT_EQ(progress->ShopItemDatas[0]->Id, "empty");
    EXPECT_TRUE(progress->ShopItemDatas[0]->Owned);
    EXPECT_TRUE(progress->ShopItemDatas[0]->Selected);
}

TEST_F(HeadlessStart, TheEnvironmentNamesTheFileAndAnUnreadableRemoteConfigurationIsNoObstacle) {
    ASSERT_EQ(Run({"--env", "Production", "--remote-config", folder.File("missing.json")}), 0);
    EXPECT_TRUE(PrefsManager::Decode(TempFolder::Read(folder.File("PlayerProgress_Production.dat"))));
    EXPECT_FALSE(TempFolder::Exists(folder.File("PlayerProgress_Local.dat")));
}

TEST_F(HeadlessStart, ASecondStartKeepsTheProgress) {
    ASSERT_EQ(Run({}), 0);
    const std::string first = TempFolder::Read(folder.File("PlayerProgress_Local.dat"));
    ASSERT_EQ(Run({}), 0);
    // Nothing changed, so nothing was written: the same player, byte for byte.
    EXPECT_EQ(TempFolder::Read(folder.File("PlayerProgress_Local.dat")), first);
}

TEST_F(HeadlessStart, HelpDocumentsTheRemoteConfigurationOption) {
    ChildProcess game({HALLPASS_EXECUTABLE, "--help"});
    game.ReadAll();
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_NE(game.Output().find("--remote-config FILE"), std::string::npos) << game.Output();
}

} // namespace

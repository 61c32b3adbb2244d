// Remote configurations that would brick the game, through the real
// executable in Production: each run plays the built-in level list, nothing
// of the bad block is cached, and a later run without remote values plays too.

#include "ChildProcess.h"
#include "DataTestSupport.h"

#include <Engine/Storage/Resources.h>

using namespace DataTest;

namespace {

// An empty line means that no particular message is required: searching for an empty text succeeds
// at position 0, so the output check passes for those rows.
struct RemoteCase {
    const char* name;
    std::string remote; // the remote-configuration file
    const char* line;   // the warning or error that names the refusal
};

// Has to stay above Cases, which copies it while being initialised: namespace-scope objects in one
// source file are set up in order of definition. It holds no quotes, so it can also be placed
// inside a JSON text without escaping.
const std::string Deep = std::string(100000, '[') + std::string(100000, ']');

const RemoteCase Cases[] = {
    {"empty list", R"({"level_content_data": []})", "leaves nothing to play"},
    {"unknown rooms",
     R"({"level_content_data": [{"level":1,"room_type":"Cafeteria","items":[{"item_type":"Laptop"}]}]})",
     "leaves nothing to play"},
    {"deep nesting", R"({"level_content_data": )" + Deep + "}", "nested deeper than 64"},
    {"deep nesting in a text", R"({"level_content_data": ")" + Deep + "\"}", "nested deeper than 64"},
    {"huge numbers",
     R"({"inter_timer": 1e308, "level_content_data": [{"level":99999999999999,"room_type":"Classroom"}]})",
     ""},
    {"wrong types", R"({"claim_rewarded_enabled": [1], "level_content_data": {"level": "one"}})", ""},
};

class RemoteConfigurationRun : public ::testing::TestWithParam<std::size_t> {};

TEST_P(RemoteConfigurationRun, NoRemoteOrCachedBlockCanBrickTheGame) {
    {
        const RemoteCase& c = Cases[GetParam()];
        SCOPED_TRACE(c.name);
        // Both runs use this one folder, so the second run finds the progress and preferences that
        // the first one left behind.
        TempFolder folder;
        TempFolder::Write(folder.File("remote.json"), c.remote);
        // The checks inside use EXPECT because a fatal ASSERT returns nothing, which does not
        // compile in a lambda that returns the output.
        auto run = [&](bool remote, const char* won) {
            std::vector<std::string> args = {HALLPASS_EXECUTABLE,
                                             "--headless",
                                             "--autoplay",
                                             "--levels",
                                             "1",
                                             "--seed",
                                             "1",
                                             "--env",
                                             "Production",
                                             "--data-dir",
                                             folder.File("data")};
            if (remote) {
                args.push_back("--remote-config");
                args.push_back(folder.File("remote.json"));
            }
            ChildProcess game(args, {Engine::Resources::RootVariable}, true);
            game.ReadAll();
            EXPECT_EQ(game.Wait(), 0) << game.Output();
            EXPECT_NE(game.Output().find(won), std::string::npos) << game.Output();
            return game.Output();
        };
        const std::string first = run(true, "Level 1 won: room Classroom");
        // The refusal has to be reported as well as survived, so a row with a message fails if the
        // bad block is dropped silently.
        EXPECT_NE(first.find(c.line), std::string::npos) << first;
        EXPECT_EQ(TempFolder::Read(folder.File("data/preferences.json")).find("level_content_data"),
                  std::string::npos);
        // Winning level 2 shows two things: the first run's win was saved, and the built-in list
        // is still in use without remote values.
        const std::string later =
            run(false, "Level 2 won: room Classroom"); // the built-in list's second level
        EXPECT_EQ(later.find(" error "), std::string::npos) << later;
    }
}

// The range excludes its end, so the indexes run from 0 to the last row, and new rows in Cases are
// picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Cases, RemoteConfigurationRun, ::testing::Range<std::size_t>(0, std::size(Cases)),
                         [](const ::testing::TestParamInfo<std::size_t>& p) {
                             std::string name = Cases[p.param].name;
                             // Test names may hold just letters, digits and underscores, so "empty
                             // list" becomes "empty_list". Row names must stay distinct after this
                             // replacement, since duplicate test names are rejected.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

} // namespace

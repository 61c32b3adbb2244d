// The real executable on hostile data folders: special files at each of the
// save's three names, damaged saves, a folder that cannot be one, a read-only
// folder and a full disk. For each: the exit status, the warning and error
// lines (the one line that says what is wrong), the progress in the save
// after a won level, and the bytes of every good file left alone.

#include "ChildProcess.h"
#include "DataTestSupport.h"
#include "data/NrbfStringRecord.h"
#include "data/PrefsManager.h"

#include <Engine/Storage/Resources.h>
#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace DataTest;
using Helpers::User::PrefsManager;
using Helpers::User::UserProgress;

namespace {

// Must stay above Cases: both are initialised at run time in the order they are defined, and the
// table builds names from this string. The cases add ".tmp", ".bak" and ".unreadable-1" to it.
const std::string Save = "PlayerProgress_Local.dat";

// Encodes a valid save whose level serves as its mark, so that the level found after the run tells
// which file was loaded.
std::string Encoded(int level, int coins = 40) {
    UserProgress p;
    p.Level = level;
    p.CoinAmount = coins;
    p.UserId = "player";
    return PrefsManager::Encode(p);
}

// A folder for one case: the data folder is data/, anything else sits beside it.
struct Place {
    std::string root;
    // A case may change this path while it prepares, so the test reads it after setUp has run.
    std::string data;
    std::vector<std::string> environment; // extra NAME=value for the game
    std::string skip;                     // set when the case cannot be made here
    std::string File(const std::string& name) const { return data + "/" + name; }
};

// A small tmpfs where this process may mount one (as root in CI), else nothing.
bool MountSmallDisk(Place& place, const char* size) {
    // The mount point has to exist first. If the mount is refused, the plain folder remains and
    // the caller can go on with it.
    std::filesystem::create_directories(place.data);
    const std::string options = std::string("size=") + size;
    return ::mount("tmpfs", place.data.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

// What a file holds, for "unchanged": its size and its first and last 64 KiB.
std::string Fingerprint(const std::string& file) {
    std::error_code ec;
    // Links are looked at first, because the regular-file check below follows them and would
    // describe the target.
    if (std::filesystem::is_symlink(file, ec))
        return "link to " + std::filesystem::read_symlink(file, ec).string();
    // Special files are answered without being opened, since opening a FIFO that has no writer
    // would block the test.
    if (!std::filesystem::is_regular_file(file, ec))
        return std::filesystem::exists(file, ec) ? "not a file" : "missing";
    const auto size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    // Up to 64 KiB, head and tail each hold the whole file. The tail is never longer than the
    // file, so the seek from the end cannot go before its start.
    std::string head(std::min<std::uintmax_t>(size, 65536), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    std::string tail(std::min<std::uintmax_t>(size, 65536), '\0');
    in.seekg(-static_cast<std::streamoff>(tail.size()), std::ios::end);
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    return std::to_string(size) + ":" + head + ":" + tail;
}

// One row of the table: how to prepare the folder, and what the run must leave behind. With status
// 2 the entries in `lines` are parts of one single line, not lines of their own.
struct HostileCase {
    const char* name;
    std::function<void(Place&)> setUp;
    int status;
    std::vector<const char*> lines;     // every warning and error line, in order, by a part of it
    int levelAfter;                     // the save's level after the run; 0: no readable save
    std::vector<std::string> unchanged; // files (from the case folder) that keep their bytes
};

// GoogleTest finds this function by the type of its argument and prints the case's name in place
// of the raw bytes of the struct.
void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

void Fifo(const std::string& at) {
    ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0) << at;
}
// The folder is not empty, so a plain remove fails on it and its file shows whether the content
// was kept.
void Folder(const std::string& at) {
    std::filesystem::create_directories(at + "/inside");
    TempFolder::Write(at + "/inside/keep.txt", "a file of the player's");
}
// The arguments change places: the library call takes the target first and the link second.
void Link(const std::string& at, const std::string& to) {
    std::filesystem::create_symlink(to, at);
}

// The good save, and a file outside the folder that links point at.
void Good(Place& p) {
    // The outside file is a valid save too, at level 9. No case expects a level of 9 or 10, so a
    // run that loaded it through a link would be noticed.
    std::filesystem::create_directories(p.data);
    TempFolder::Write(p.File(Save), Encoded(5));
    TempFolder::Write(p.root + "/outside.dat", Encoded(9, 999));
}

// The run wins one level, so the level afterwards is one above the state that was loaded: 6 from
// the good save at 5, 4 from a backup at 3, and 2 from a new player, who starts at 1. A folder
// that is refused, or a disk that takes no save, leaves 5 or no save at all.
const HostileCase Cases[] = {
    {"FifoAsSave",
     [](Place& p) {
         Good(p);
         // The name has to be free, because mkfifo fails when something already exists there.
         std::filesystem::remove(p.File(Save));
         Fifo(p.File(Save));
     },
     0,
     {"is unreadable (it is not a regular file); kept aside"},
     2,
     {}},
    {"FifoAsTemp",
     [](Place& p) {
         Good(p);
         Fifo(p.File(Save + ".tmp"));
     },
     0,
     {},
     6,
     {"outside.dat"}},
    {"FifoAsBackup",
     [](Place& p) {
         Good(p);
         Fifo(p.File(Save + ".bak"));
     },
     0,
     {},
     6,
     {}},
    {"DeviceAsSave",
     [](Place& p) {
         Good(p);
         std::filesystem::remove(p.File(Save));
         // Making a device node takes a privilege that ordinary accounts lack, so a failure skips
         // the case and does not fail it.
         if (::mknod(p.File(Save).c_str(), S_IFCHR | 0644, makedev(1, 5)) != 0) // the zero device
             p.skip = "no device node can be made here";
     },
     0,
     {"is unreadable (it is not a regular file); kept aside"},
     2,
     {}},
    {"FolderAsSave",
     [](Place& p) {
         Good(p);
         std::filesystem::remove(p.File(Save));
         Folder(p.File(Save));
     },
     0,
     {"is unreadable (it is a folder); kept aside"},
     2,
     {"data/" + Save + ".unreadable-1/inside/keep.txt"}},
    {"FolderAsTemp",
     [](Place& p) {
         Good(p);
         Folder(p.File(Save + ".tmp"));
     },
     0,
     {},
     6,
     {}},
    {"FolderAsBackup",
     [](Place& p) {
         Good(p);
         Folder(p.File(Save + ".bak"));
     },
     0,
     {},
     6,
     {}},
    {"LinkAsSave",
     [](Place& p) {
         Good(p);
         std::filesystem::remove(p.File(Save));
         // The link leads to a save that would load, so ending at level 2 shows that a new player
         // was started and the link not followed.
         Link(p.File(Save), p.root + "/outside.dat");
     },
     0,
     {"is unreadable (it is a symbolic link); kept aside"},
     2,
     {"outside.dat"}},
    {"LinkAsTemp",
     [](Place& p) {
         Good(p);
         // Writing the temporary file through this link would overwrite outside.dat, which is why
         // that file is listed as unchanged.
         Link(p.File(Save + ".tmp"), p.root + "/outside.dat");
     },
     0,
     {},
     6,
     {"outside.dat"}},
    {"LinkAsBackup",
     [](Place& p) {
         Good(p);
         Link(p.File(Save + ".bak"), p.root + "/outside.dat");
     },
     0,
     {},
     6,
     {"outside.dat"}},
    {"EmptySave",
     [](Place& p) {
         Good(p);
         TempFolder::Write(p.File(Save), "");
     },
     0,
     {"is unreadable; kept aside"},
     2,
     {"outside.dat"}},
    {"TruncatedSaveWithBackup",
     [](Place& p) {
         Good(p);
         TempFolder::Write(p.File(Save + ".bak"), Encoded(3));
         // The first 30 bytes are not a complete record, so the save is set aside and the backup
         // at level 3 is taken, which ends at 4.
         TempFolder::Write(p.File(Save), Encoded(5).substr(0, 30));
     },
     0,
     {"is unreadable; kept aside", "was unreadable; loaded its backup"},
     4,
     {}},
    {"HundredMegabyteSave",
     [](Place& p) {
         Good(p);
         // Here truncate makes the file longer: 100 << 20 is 104857600 bytes. The valid record
         // still stands at the front, followed by zeros.
         ASSERT_EQ(::truncate(p.File(Save).c_str(), 100 << 20), 0);
     },
     0,
     {"is unreadable (104857600 bytes, more than the 16777216 taken); kept aside"},
     2,
     {}},
    {"LevelZeroWithBackup",
     [](Place& p) {
         Good(p);
         TempFolder::Write(p.File(Save + ".bak"), Encoded(3));
         // The record itself is well formed, but level 0 lies below the first level, so it must be
         // treated like a damaged save.
         TempFolder::Write(p.File(Save), Helpers::User::NrbfStringRecord::Encode(R"({"level":0,"coin":10})"));
     },
     0,
     {"is unreadable; kept aside", "was unreadable; loaded its backup"},
     4,
     {}},
    {"SaveDeletedByHand",
     [](Place& p) {
         Good(p);
         // A sound backup at level 5 remains, yet the run ends at 2 and not 6: a missing main file
         // is taken as the player's wish to start over, unlike a damaged one.
         std::filesystem::rename(p.File(Save), p.File(Save + ".bak"));
     },
     0,
     {"its main file was deleted, so it is not loaded"},
     2,
     {}},
    {"DataFolderIsAFile",
     [](Place& p) { TempFolder::Write(p.data, "not a folder"); },
     2,
     {"--data-dir", "cannot hold the game's data: it is a file"},
     0,
     {"data"}},
    {"DataFolderUnderAFile",
     [](Place& p) {
         TempFolder::Write(p.data, "not a folder");
         // Points the game below a plain file, where no folder can be created; the file itself is
         // still checked under the name "data".
         p.data += "/inner";
     },
     2,
     {"cannot hold the game's data: a part of it is a file"},
     0,
     {"data"}},
    {"ReadOnlyFolder",
     [](Place& p) {
         // A read-only mount is used because permission bits do not stop root from writing.
         if (!MountSmallDisk(p, "256k")) {
             p.skip = "no tmpfs can be mounted here";
             return;
         }
         // Written before the remount, as nothing can be written after it.
         TempFolder::Write(p.File(Save), Encoded(5));
         ::mount(nullptr, p.data.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr);
     },
     2,
     {"cannot hold the game's data: it is read-only"},
     5,
     {"data/" + Save}},
    {"DiskFull",
     [](Place& p) {
         if (MountSmallDisk(p, "64k")) {
             // The save and the preferences go in before the filler, while there is still room for
             // them.
             TempFolder::Write(p.File(Save), Encoded(5));
             TempFolder::Write(p.File("preferences.json"), "{}");
             std::ofstream filler(p.File("filler"), std::ios::binary);
             const std::string block(4096, 'x');
             // The flush after each block of 4096 bytes makes a full disk show up at once, where
             // otherwise the data could wait in the stream's buffer. The loop ends at the first
             // failed write.
             while (filler.write(block.data(), block.size()) && filler.flush()) {
             }
         } else { // the same failure, injected
             Good(p);
             TempFolder::Write(p.File("preferences.json"), "{}");
             // The ranges have no upper end, so opening and writing fail from the first time on,
             // as on a disk that stays full.
             p.environment.push_back("HALLPASS_FILE_FAULTS=OpenWrite:1-:ENOSPC,Write:1-:ENOSPC");
         }
     },
     1,
     {"User data could not be saved", "Quitting with unsaved progress: the last save failed (level 6"},
     5,
     {"data/" + Save}},
};

class HostileDataFolder : public ::testing::TestWithParam<HostileCase> {
protected:
    TempFolder folder;
    // Declared after the folder because it is initialised from its path, and members are
    // initialised in the order of declaration.
    Place place{folder.Path(), folder.File("data"), {}, {}};

    // Runs before the folder member is destroyed, so the mount is gone by the time the folder is
    // cleaned up. It also runs after a skip or a failed assertion. The result is ignored because
    // most cases mount nothing, and the detach flag works even while the mount is busy.
    void TearDown() override {
        ::umount2(folder.File("data").c_str(), MNT_DETACH); // where a case mounted one
    }
};

// Prepares the folder, records the files to protect, lets the game play one level, then checks
// exit status, messages, save and files in that order.
TEST_P(HostileDataFolder, StartsSaysWhatIsWrongInOneLineAndKeepsTheGoodFiles) {
    const HostileCase& c = GetParam();
    c.setUp(place);
    if (!place.skip.empty())
        GTEST_SKIP() << place.skip;
    // Names with ".unreadable-" come into being during the run, so there is nothing to record for
    // them yet; later they are checked for existence alone.
    std::map<std::string, std::string> before;
    for (const std::string& name : c.unchanged)
        if (name.find(".unreadable-") == std::string::npos)
            before[name] = Fingerprint(folder.File(name));

    ChildProcess game({HALLPASS_EXECUTABLE, "--headless", "--autoplay", "--levels", "1", "--seed", "1",
                       "--data-dir", place.data},
                      {Engine::Resources::RootVariable}, true, place.environment);
    // Reading to the end comes before waiting: a child that fills the pipe would block on its
    // output while the test waited for its exit.
    game.ReadAll();
    EXPECT_EQ(game.Wait(), c.status) << game.Output();

    std::vector<std::string> lines;
    std::istringstream out(game.Output());
    for (std::string line; std::getline(out, line);)
        if (line.find(" warning ") != std::string::npos || line.find(" error ") != std::string::npos ||
            line.rfind("hallpass: ", 0) == 0)
            lines.push_back(line);
    const std::size_t expected = c.status == 2 ? 1 : c.lines.size();
    ASSERT_EQ(lines.size(), expected) << game.Output();
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        const std::string& line = lines[c.status == 2 ? 0 : i];
        EXPECT_NE(line.find(c.lines[i]), std::string::npos) << line;
    }

    // A level of 0 means that no save is expected, so nothing is decoded.
    if (c.levelAfter > 0) {
        std::shared_ptr<UserProgress> saved;
        std::optional<UserProgress> decoded = PrefsManager::Decode(TempFolder::Read(place.File(Save)));
        ASSERT_TRUE(decoded) << folder.Listing();
        EXPECT_EQ(decoded->Level, c.levelAfter);
    }
    for (const std::string& name : c.unchanged) {
        if (before.count(name))
            EXPECT_EQ(Fingerprint(folder.File(name)), before[name]) << name;
        else
            EXPECT_TRUE(std::filesystem::exists(folder.File(name))) << name; // kept aside, whole
    }
    // A file set aside keeps the bytes it had under its own name.
    if (std::string_view(c.name) == "EmptySave") {
        EXPECT_EQ(TempFolder::Read(place.File(Save + ".unreadable-1")), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileDataFolder, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<HostileCase>& p) {
                             // GoogleTest needs these names to be unique and free of spaces and
                             // punctuation, so case names are single words.
                             return std::string(p.param.name);
                         });

// The last save is never lost in silence: a failed save is retried on a
// back-off while the game goes on, or at quit; one that still fails at quit is
// an error and exit status 1, and the file keeps the last good state.
TEST(SaveRetry, AFailedLastSaveIsRetriedOrReportedNeverLost) {
    const struct {
        const char* name;
        // The range decides the outcome: with 1-1 the first attempt fails and a later one gets
        // through, while the open range 1- makes the attempt at quit fail as well.
        const char* faults;
        const char* levels;
        int status;
        std::vector<const char*> lines;
        const char* afterwards; // an info line that must be there too
        int levelAtStart;
        // Start level plus levels won when a retry succeeds, so 1 + 2 = 3 and 5 + 1 = 6. When
        // saving keeps failing, the file stays at its old 5 although level 6 was reached.
        int levelOnDisk;
    } cases[] = {
        {"retried on the back-off during the next level",
         "OpenWrite@PlayerProgress:1-1:EIO",
         "2",
         0,
         {"User data could not be saved"},
         "User data saved again",
         1,
         3},
        {"retried at quit",
         "OpenWrite@PlayerProgress:1-1:EIO",
         "1",
         0,
         {"User data could not be saved"},
         "User data saved again",
         5,
         6},
        {"still failing at quit",
         "OpenWrite@PlayerProgress:1-:EIO",
         "1",
         1,
         {"User data could not be saved", "Quitting with unsaved progress: the last save failed (level 6"},
         "",
         5,
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder per case, so that no save or preferences from the previous run are found.
        TempFolder folder;
        TempFolder::Write(folder.File(Save), Encoded(c.levelAtStart));
        ChildProcess game({HALLPASS_EXECUTABLE, "--headless", "--autoplay", "--levels", c.levels, "--seed",
                           "1", "--data-dir", folder.Path()},
                          {Engine::Resources::RootVariable}, true,
                          {std::string("HALLPASS_FILE_FAULTS=") + c.faults});
        game.ReadAll();
        EXPECT_EQ(game.Wait(), c.status) << game.Output();
        std::vector<std::string> lines;
        std::istringstream out(game.Output());
        for (std::string line; std::getline(out, line);)
            if (line.find(" warning ") != std::string::npos || line.find(" error ") != std::string::npos)
                lines.push_back(line);
        ASSERT_EQ(lines.size(), c.lines.size()) << game.Output();
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_NE(lines[i].find(c.lines[i]), std::string::npos) << lines[i];
        EXPECT_NE(game.Output().find(c.afterwards), std::string::npos);
        if (std::string_view(c.levels) == "2") { // the back-off's retry came while level 2 was played
            // The position in the output stands for time: the success message must come before the
            // second win, which rules out a retry made at quit.
            EXPECT_LT(game.Output().find(c.afterwards), game.Output().find("Level 2 won"));
        }
        // Decoded from disk after the process has ended, so it shows what really reached the file
        // and not what the game held in memory.
        std::optional<UserProgress> saved = PrefsManager::Decode(TempFolder::Read(folder.File(Save)));
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->Level, c.levelOnDisk);
    }
}

// Options the game cannot honour are refused before it starts: exit status 2,
// one line naming the option, and nothing written to the data folder.
TEST(RefusedBeforeStart, UnusableInputOrLogFilesAreOneLineAndExitTwo) {
    TempFolder folder;
    std::filesystem::create_directory(folder.File("a folder"));
    // Nothing has this FIFO open at the other end, so a game that simply opened it could hang; it
    // has to be refused for input and log alike.
    ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0644), 0);
    // Number parsers such as strtod accept "nan", so the position has to be refused by a check of
    // its own. The "1:" expected below is the number of this line in the file.
    TempFolder::Write(folder.File("nan.txt"), "10 0 down nan 50%\n");
    const struct {
        std::vector<std::string> args;
        const char* line;
    } cases[] = {
        {{"--input", folder.File("a folder")}, "--input cannot read"},
        {{"--input", folder.File("fifo")}, "it is not a regular file"},
        {{"--input", folder.File("nan.txt")}, "1: position must be two numbers"},
        {{"--log", folder.File("a folder")}, "--log cannot open log file"},
        {{"--log", folder.File("fifo")}, "nothing reads that FIFO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> args = {HALLPASS_EXECUTABLE, "--headless",       "--frames", "3",
                                         "--data-dir",        folder.File("data")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ChildProcess game(args, {Engine::Resources::RootVariable}, true);
        game.ReadAll();
        EXPECT_EQ(game.Wait(), 2);
        // Finding the prefix at position 0 and exactly one newline together prove that the message
        // is the entire output.
        EXPECT_EQ(game.Output().rfind("hallpass: ", 0), 0u) << game.Output();
        EXPECT_EQ(std::count(game.Output().begin(), game.Output().end(), '\n'), 1) << game.Output();
        EXPECT_NE(game.Output().find(c.line), std::string::npos) << game.Output();
        EXPECT_FALSE(TempFolder::Exists(folder.File("data/" + Save)));
    }
}

} // namespace

/*
 * Exercises SafeFile on a real folder: writes that go through a temporary file and keep the
 * previous version as a backup, and reads that choose between the main file and that backup. Tests
 * lay out the folder as a crash, a torn write or a deletion would leave it, then look at what Load
 * returns and which files remain. Two parameterised groups go further: one makes each file
 * operation of a write fail in turn, the other puts a fifo, a folder or a link where a file
 * belongs.
 */
#include "TempFolder.h"

#include <Engine/Core/Log.h>
#include <Engine/Storage/FaultInjection.h>
#include <Engine/Storage/SafeFile.h>
#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

using namespace Engine::Storage;
using StorageTest::TempFolder;

namespace {

// Accepts texts that start with "ok:", standing in for a decoder.
bool Valid(std::string_view bytes) {
    // Searching from position 0 backwards can match at the start only, so "not ok:" is refused.
    return bytes.rfind("ok:", 0) == 0;
}

class SafeFileTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string path = folder.File("save.dat");

    // Whatever Valid refuses counts as unreadable, which lets a test damage a file by writing any
    // text without the prefix.
    SafeFile::ReadResult Load() { return SafeFile::Read(path, Valid); }
};

TEST_F(SafeFileTest, WriteReplacesTheFileAndKeepsThePreviousVersionAsBackup) {
    ASSERT_TRUE(SafeFile::Write(path, "ok:1"));
    // The first write had nothing to replace, so there is no backup yet.
    EXPECT_EQ(folder.Listing(), "save.dat");
    ASSERT_TRUE(SafeFile::Write(path, "ok:2"));
    EXPECT_EQ(TempFolder::Read(path), "ok:2");
    EXPECT_EQ(TempFolder::Read(SafeFile::BackupPath(path)), "ok:1");
    EXPECT_EQ(folder.Listing(), "save.dat save.dat.bak");

    SafeFile::ReadResult r = Load();
    EXPECT_EQ(r.source, SafeFile::Source::Main);
    EXPECT_EQ(r.bytes, "ok:2");
}

TEST_F(SafeFileTest, MissingFileReadsAsNothing) {
    SafeFile::ReadResult r = Load();
    EXPECT_EQ(r.source, SafeFile::Source::None);
    EXPECT_EQ(folder.Listing(), "");
}

TEST_F(SafeFileTest, UnreadableMainIsKeptAsideAndTheBackupLoadedWithAWarning) {
    ASSERT_TRUE(SafeFile::Write(path, "ok:1"));
    ASSERT_TRUE(SafeFile::Write(path, "ok:2"));
    // Goes around SafeFile, so the backup keeps ok:1 and only the main file is damaged.
    TempFolder::Write(path, "torn");
    Engine::ScopedLogCapture log;

    SafeFile::ReadResult r = Load();
    EXPECT_EQ(r.source, SafeFile::Source::Backup);
    EXPECT_EQ(r.bytes, "ok:1");
    EXPECT_TRUE(log.Contains("loaded its backup"));
    EXPECT_EQ(TempFolder::Read(path + ".unreadable-1"), "torn");
    // The backup is the main file again, so a second start finds it there.
    EXPECT_EQ(TempFolder::Read(path), "ok:1");
    EXPECT_EQ(Load().source, SafeFile::Source::Main);

    // The next write does not turn the set-aside file into the backup.
    ASSERT_TRUE(SafeFile::Write(path, "ok:3"));
    EXPECT_EQ(TempFolder::Read(SafeFile::BackupPath(path)), "ok:1");
    EXPECT_EQ(Load().bytes, "ok:3");
}

TEST_F(SafeFileTest, BothUnreadableAreKeptAsideAndReadAsNothing) {
    TempFolder::Write(path, "bad main");
    TempFolder::Write(SafeFile::BackupPath(path), "bad backup");
    // Takes number 1, so the two files set aside next must move on to 2 and 3, the main file
    // first.
    TempFolder::Write(path + ".unreadable-1", "older");

    EXPECT_EQ(Load().source, SafeFile::Source::None);
    EXPECT_EQ(TempFolder::Read(path + ".unreadable-1"), "older");
    EXPECT_EQ(TempFolder::Read(path + ".unreadable-2"), "bad main");
    EXPECT_EQ(TempFolder::Read(path + ".unreadable-3"), "bad backup");
}

TEST_F(SafeFileTest, LeftoverTemporaryFileIsRemovedAndNeverLoaded) {
    ASSERT_TRUE(SafeFile::Write(path, "ok:1"));
    // The text passes Valid on purpose: it is left out because of its name, not its content.
    TempFolder::Write(SafeFile::TempPath(path), "ok:newer but never finished");
    EXPECT_EQ(Load().bytes, "ok:1");
    EXPECT_FALSE(TempFolder::Exists(SafeFile::TempPath(path)));
}

TEST_F(SafeFileTest, InterruptedBetweenTheTwoRenamesLoadsTheBackup) {
    // The folder a kill leaves after "main -> backup" and before "temporary -> main".
    TempFolder::Write(SafeFile::BackupPath(path), "ok:old");
    // The leftover temporary file is what tells this state from a deleted main file. With no main
    // file and a backup, Load restores the backup if the temporary file is there, and otherwise
    // treats the save as deleted.
    TempFolder::Write(SafeFile::TempPath(path), "ok:new");
    SafeFile::ReadResult r = Load();
    EXPECT_EQ(r.source, SafeFile::Source::Backup);
    EXPECT_EQ(r.bytes, "ok:old");
}

TEST_F(SafeFileTest, DeleteRemovesTheFileAndEveryCompanion) {
    ASSERT_TRUE(SafeFile::Write(path, "ok:1"));
    ASSERT_TRUE(SafeFile::Write(path, "ok:2"));
    TempFolder::Write(SafeFile::TempPath(path), "x");
    TempFolder::Write(path + ".unreadable-1", "x");
    // Shares the folder but not the name, so Delete must leave it.
    TempFolder::Write(folder.File("other.dat"), "x");
    EXPECT_TRUE(SafeFile::Delete(path));
    EXPECT_EQ(folder.Listing(), "other.dat");
    EXPECT_EQ(Load().source, SafeFile::Source::None);
}

TEST_F(SafeFileTest, WriteIntoAMissingFolderFailsWithTheReason) {
    std::string error;
    EXPECT_FALSE(SafeFile::Write(folder.File("no/such/folder/save.dat"), "ok", &error));
    // The path in the message ends in .tmp because the temporary file is the first one the write
    // opens.
    EXPECT_NE(error.find("no/such/folder/save.dat.tmp"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

// Every file operation of a write, failing once or from then on: the write
// reports the failure, the folder holds the old or the new version, never
// anything else, and a write after the fault succeeds.
struct FaultCase {
    const char* name;
    // When true, the operations after the chosen one fail as well, as on a disk that is gone.
    bool persistent;
};

// The test framework finds this by argument lookup and prints the name instead of the raw bytes of
// the struct.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class SafeFileFaultTest : public SafeFileTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SafeFileFaultTest, EveryOperationOfAWriteMayFail) {
    std::vector<FileOp> ops;
    {
        // Puts a main file in place before counting, so that the probe also goes through the
        // rename to the backup.
        ASSERT_TRUE(SafeFile::Write(path, "ok:old"));
        // Records the order of operations and lets each go ahead, since 0 means no fault. The loop
        // below uses this list to know which operation it is breaking.
        ScopedFaultHook count([&](FileOp op, std::string_view) {
            ops.push_back(op);
            return 0;
        });
        ASSERT_TRUE(SafeFile::Write(path, "ok:probe"));
    }
    // Guards the loop: with an empty list it would run no case and still pass.
    ASSERT_GE(ops.size(), 8u); // open, write, sync, close, 2 renames, open folder, sync folder

    for (std::size_t k = 1; k <= ops.size(); ++k) {
        SCOPED_TRACE("failing operation " + std::to_string(k) + " (" + std::string(FileOpName(ops[k - 1])) +
                     ")");
        // Brings the main file back to ok:old, whatever the previous round left behind.
        ASSERT_TRUE(SafeFile::Write(path, "ok:old"));
        bool wrote;
        {
            std::size_t n = 0;
            ScopedFaultHook fail([&](FileOp, std::string_view) {
                // Counted before the comparison, so k starts at 1. With k = 3, the Once case fails
                // the third operation alone, and FromThenOn fails the third and those that follow
                // it.
                ++n;
                return (n == k || (GetParam().persistent && n > k)) ? EIO : 0;
            });
            wrote = SafeFile::Write(path, "ok:new");
        }
        // Only the final folder flush may fail after the new version is in place.
        EXPECT_EQ(wrote, false);
        const std::string loaded = Load().bytes;
        // The folder is opened and flushed after both renames, so the new version is already in
        // place although Write returned false. A false result therefore does not promise that the
        // old version is still the one on disk.
        if (ops[k - 1] == FileOp::OpenFolder || ops[k - 1] == FileOp::SyncFolder)
            EXPECT_EQ(loaded, "ok:new");
        else
            EXPECT_EQ(loaded, "ok:old");
        EXPECT_FALSE(TempFolder::Exists(SafeFile::TempPath(path)));

        ASSERT_TRUE(SafeFile::Write(path, "ok:after"));
        EXPECT_EQ(Load().bytes, "ok:after");
    }
}

// The function at the end builds the test names, which must be unique and hold letters, digits or
// underscores, so the case names have no spaces.
INSTANTIATE_TEST_SUITE_P(Faults, SafeFileFaultTest,
                         ::testing::Values(FaultCase{"Once", false}, FaultCase{"FromThenOn", true}),
                         [](const ::testing::TestParamInfo<FaultCase>& p) {
                             return std::string(p.param.name);
                         });

} // namespace

namespace {

// Something that is not a regular file, put at one of the three names.
enum class Oddity { Fifo, Folder, Link };
struct OddCase {
    const char* name;
    Oddity what;
    const char* suffix; // "", ".tmp" or ".bak"
};

void PrintTo(const OddCase& c, std::ostream* os) {
    *os << c.name;
}

class SafeFileOddNameTest : public SafeFileTest, public ::testing::WithParamInterface<OddCase> {
protected:
    std::string outside = folder.File("outside.txt"); // what a link points at; must never change

    // ASSERT_EQ leaves the function it stands in, and it compiles only in one that returns void.
    void PutOddity(const std::string& at) {
        switch (GetParam().what) {
        case Oddity::Fifo:
            // Opening a fifo for reading normally waits for a writer, and none comes here, so a
            // plain open would hang the test.
            ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
            break;
        case Oddity::Folder:
            // The inner folder makes the outer one non-empty, so a simple remove or a rename over
            // it fails.
            std::filesystem::create_directories(at + "/inside");
            break;
        case Oddity::Link:
            std::filesystem::create_symlink(outside, at);
            break;
        }
    }
};

// Neither the read nor the writes block or fail for good; the good version is
// loaded when it is the main file, and what a link points at is left alone.
TEST_P(SafeFileOddNameTest, NeverHangsNorFailsEveryWrite) {
    // Starts with "ok:", so Valid would accept it. If Load followed the link, the source would not
    // be None and the check below would notice.
    TempFolder::Write(outside, "ok:outside, not ours");
    const std::string suffix = GetParam().suffix;
    if (suffix != "") {
        ASSERT_TRUE(SafeFile::Write(path, "ok:good")); // one write: no backup yet
    }
    PutOddity(path + suffix);

    SafeFile::ReadResult r = Load();
    if (suffix == "") {
        EXPECT_EQ(r.source, SafeFile::Source::None);
        // exists follows a link to its target, while is_symlink looks at the link itself.
        EXPECT_TRUE(TempFolder::Exists(path + ".unreadable-1") ||
                    std::filesystem::is_symlink(path + ".unreadable-1"));
    } else {
        EXPECT_EQ(r.bytes, "ok:good");
    }
    // Two writes are needed to use all three names: the second one has a main file to move to the
    // backup name.
    ASSERT_TRUE(SafeFile::Write(path, "ok:1"));
    ASSERT_TRUE(SafeFile::Write(path, "ok:2"));
    EXPECT_EQ(Load().bytes, "ok:2");
    EXPECT_EQ(TempFolder::Read(outside), "ok:outside, not ours");
}

// Three kinds of oddity at three names, nine runs in all.
INSTANTIATE_TEST_SUITE_P(
    Names, SafeFileOddNameTest,
    ::testing::Values(OddCase{"FifoAsMain", Oddity::Fifo, ""}, OddCase{"FifoAsTemp", Oddity::Fifo, ".tmp"},
                      OddCase{"FifoAsBackup", Oddity::Fifo, ".bak"},
                      OddCase{"FolderAsMain", Oddity::Folder, ""},
                      OddCase{"FolderAsTemp", Oddity::Folder, ".tmp"},
                      OddCase{"FolderAsBackup", Oddity::Folder, ".bak"},
                      OddCase{"LinkAsMain", Oddity::Link, ""}, OddCase{"LinkAsTemp", Oddity::Link, ".tmp"},
                      OddCase{"LinkAsBackup", Oddity::Link, ".bak"}),
    [](const ::testing::TestParamInfo<OddCase>& p) { return std::string(p.param.name); });

TEST_F(SafeFileTest, ADeletedMainFileIsNotBroughtBackByItsBackup) {
    ASSERT_TRUE(SafeFile::Write(path, "ok:1"));
    ASSERT_TRUE(SafeFile::Write(path, "ok:2"));
    // Leaves a backup and no temporary file, which reads as a deletion by the player or the system
    // rather than an interrupted write.
    std::filesystem::remove(path);
    Engine::ScopedLogCapture log;
    EXPECT_EQ(Load().source, SafeFile::Source::None);
    EXPECT_TRUE(log.Contains("deleted"));
    // Kept aside rather than lost, and never loaded again.
    EXPECT_EQ(TempFolder::Read(path + ".unreadable-1"), "ok:1");
    EXPECT_EQ(Load().source, SafeFile::Source::None);
}

TEST_F(SafeFileTest, AnInterruptedWriteRestoresTheBackupForEveryLaterStart) {
    TempFolder::Write(SafeFile::BackupPath(path), "ok:old");
    TempFolder::Write(SafeFile::TempPath(path), "ok:new");
    EXPECT_EQ(Load().bytes, "ok:old");
    // A second start with no write in between still finds it.
    SafeFile::ReadResult again = Load();
    // The first Load moved the backup to the main name, so the second one finds it as Main.
    EXPECT_EQ(again.source, SafeFile::Source::Main);
    EXPECT_EQ(again.bytes, "ok:old");
}

TEST_F(SafeFileTest, SetAsideFilesAreBoundedAndNoneIsOverwritten) {
    // Numbering goes on from the highest number present, so the eight bad files land after 100.
    TempFolder::Write(path + ".unreadable-100", "from long ago");
    for (int i = 0; i < 8; ++i) {
        TempFolder::Write(path, "bad " + std::to_string(i));
        EXPECT_EQ(Load().source, SafeFile::Source::None);
    }
    std::vector<std::string> kept;
    // The range covers the old file and the eight new ones. Five remain, bad 3 to bad 7: the
    // oldest go first, including the one numbered 100.
    for (int n = 100; n <= 108; ++n) {
        if (TempFolder::Exists(path + ".unreadable-" + std::to_string(n)))
            kept.push_back(TempFolder::Read(path + ".unreadable-" + std::to_string(n)));
    }
    EXPECT_EQ(kept, (std::vector<std::string>{"bad 3", "bad 4", "bad 5", "bad 6", "bad 7"}));
}

TEST_F(SafeFileTest, ReadFileTakesOnlyBoundedRegularFiles) {
    std::string out, error;
    TempFolder::Write(folder.File("plain"), "12345");
    EXPECT_TRUE(SafeFile::ReadFile(folder.File("plain"), 5, out, error));
    EXPECT_EQ(out, "12345");
    // The limit is inclusive: five bytes pass with a limit of 5 and are refused with 4.
    EXPECT_FALSE(SafeFile::ReadFile(folder.File("plain"), 4, out, error));
    EXPECT_NE(error.find("more than"), std::string::npos) << error;
    ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0644), 0);
    EXPECT_FALSE(SafeFile::ReadFile(folder.File("fifo"), 100, out, error)); // and returns at once
    EXPECT_FALSE(SafeFile::ReadFile(folder.Path(), 100, out, error));
    EXPECT_EQ(error, "it is a folder");
    EXPECT_FALSE(SafeFile::ReadFile(folder.File("none"), 100, out, error));
    EXPECT_EQ(error, "it does not exist");
}

} // namespace

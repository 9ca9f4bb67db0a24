/*
 * Tests how LoadSettings and SaveSettings carry the globals Settings and SearchDepth to and from
 * data.dph in a fresh folder. The file is five 16-bit words, low byte first: columns, rows, run
 * length, level and who starts. Load tests write bytes and compare the globals; save tests read
 * the bytes and the folder's names back. Saves expected to fail run in a death test child, whose
 * changes to files reach the parent while its changes to globals do not.
 */
#include "files/settings_file.h"

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "engine/settings.h"
#include "files/runtime_error.h"
#include "temp_dir_test.h"

namespace {

class SettingsFileTest : public InTempDir {
 protected:
  // The globals outlive a test, so they are cleared to values no valid file holds, and a load that
  // does nothing cannot pass on what an earlier test left. The base class goes first because it
  // moves into the new folder.
  void SetUp() override {
    InTempDir::SetUp();
    Settings = {0, 0, 0, 0, false};
    SearchDepth = 0;
  }
};

// The depth is passed separately because the file has no word for it; it follows from the level: 1
// gives 4, 2 gives 5 and 3 gives 6.
void ExpectSettings(const SettingsRecord& want, int depth) {
  EXPECT_EQ(Settings.Columns, want.Columns);
  EXPECT_EQ(Settings.Rows, want.Rows);
  EXPECT_EQ(Settings.WinLength, want.WinLength);
  EXPECT_EQ(Settings.Level, want.Level);
  EXPECT_EQ(Settings.ComputerStarts, want.ComputerStarts);
  EXPECT_EQ(SearchDepth, depth);
}

struct GoodFile {
  const char* what;
  Bytes bytes;
  SettingsRecord want;
  int depth;
};

TEST_F(SettingsFileTest, ReadsAGoodFile) {
  const GoodFile cases[] = {
      {"level 3, computer starts", Words({8, 8, 5, 3, 1}), {8, 8, 5, 3, true}, 6},
      {"the defaults", Words({7, 6, 4, 1, 0}), {7, 6, 4, 1, false}, 4},
      {"smallest board, level 2", Words({3, 3, 3, 2, 0}), {3, 3, 3, 2, false}, 5},
      {"largest board and run", Words({10, 10, 7, 1, 0}), {10, 10, 7, 1, false}, 4},
      {"fifth word 2 is true", Words({7, 6, 4, 1, 2}), {7, 6, 4, 1, true}, 4},
      {"fifth word FFFFh is true", Words({7, 6, 4, 1, 0xFFFF}), {7, 6, 4, 1, true}, 4},
      {"fifth word 0100h is true", Words({7, 6, 4, 1, 0x100}), {7, 6, 4, 1, true}, 4},
      {"bytes after the tenth ignored", Words({9, 5, 5, 2, 1, 0x7777}), {9, 5, 5, 2, true}, 5},
      {"run as long as a narrow board", Words({4, 9, 4, 3, 0}), {4, 9, 4, 3, false}, 6},
  };
  for (const GoodFile& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes("data.dph", c.bytes);
    // Starts from the opposite of the expected flag, so a load that leaves ComputerStarts alone is
    // caught.
    Settings = {0, 0, 0, 0, !c.want.ComputerStarts};
    LoadSettings();
    ExpectSettings(c.want, c.depth);
  }
}

// One bad field throws away the whole file, good fields included. Columns and rows must be 3 to
// 10, the level 1 to 3, and the run 3 to 7 but no longer than either side: a run of 5 on 4 x 8
// fits the rows, not the columns, and is refused.
TEST_F(SettingsFileTest, DamagedFileGivesAllDefaults) {
  const std::pair<const char*, Bytes> cases[] = {
      {"empty", {}},
      {"one byte", {8}},
      {"four words", Words({8, 8, 5, 3})},
      {"nine bytes", Bytes{8, 0, 8, 0, 5, 0, 3, 0, 1}},
      {"two columns", Words({2, 6, 4, 1, 1})},
      {"eleven columns", Words({11, 6, 4, 1, 1})},
      {"columns -1", Words({0xFFFF, 6, 4, 1, 1})},
      {"two rows", Words({7, 2, 4, 1, 1})},
      {"eleven rows", Words({7, 11, 4, 1, 1})},
      {"run of two", Words({7, 6, 2, 1, 1})},
      {"run of eight on 10 x 10", Words({10, 10, 8, 1, 1})},
      {"run above the columns", Words({4, 8, 5, 1, 1})},
      {"run above the rows", Words({8, 4, 5, 1, 1})},
      {"level 0", Words({7, 6, 4, 0, 1})},
      {"level 4", Words({7, 6, 4, 4, 1})},
      {"level -32768", Words({7, 6, 4, 0x8000, 1})},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    WriteBytes("data.dph", bytes);
    // Valid values that differ from the defaults in each field, so the check shows that all of
    // them are reset, the flag too, though most of the files hold 1 for it.
    Settings = {9, 9, 6, 3, true};
    SearchDepth = 6;
    LoadSettings();
    ExpectSettings({7, 6, 4, 1, false}, 4);
    EXPECT_EQ(ReadBytes("data.dph"), bytes) << "loading never changes the file";
  }
}

// A missing file differs from a damaged one: the board, run and level go to their defaults, but
// ComputerStarts keeps the value it had before the load.
TEST_F(SettingsFileTest, NoFileGivesDefaultsAndKeepsWhoStarts) {
  for (bool computerStarts : {false, true}) {
    Settings = {9, 9, 6, 3, computerStarts};
    LoadSettings();
    ExpectSettings({7, 6, 4, 1, computerStarts}, 4);
  }
  EXPECT_TRUE(DirectoryEntries().empty()) << "loading creates nothing";
}

TEST_F(SettingsFileTest, DirectoryNamedLikeTheFileCountsAsMissing) {
  ASSERT_EQ(mkdir("data.dph", 0755), 0);
  LoadSettings();
  ExpectSettings({7, 6, 4, 1, false}, 4);
}

TEST_F(SettingsFileTest, ReadOnlyFileIsRead) {
  if (!CanBecomeUnprivileged()) GTEST_SKIP() << "cannot change user here";
  WriteBytes("data.dph", Words({8, 8, 5, 3, 1}), 0444);
  // The load happens in the child, so its globals must be checked there; the exit code carries the
  // answer out.
  EXPECT_EXIT(
      {
        BecomeUnprivileged();
        LoadSettings();
        bool ok = Settings.Columns == 8 && Settings.Level == 3 && Settings.ComputerStarts &&
                  SearchDepth == 6;
        _exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(SettingsFileTest, DefaultsWithoutAFileSaveAsTheKnownTenBytes) {
  LoadSettings();
  SaveSettings();
  // The defaults 7, 6, 4, 1 and false as words, each followed by its zero high byte.
  EXPECT_EQ(ReadBytes("data.dph"), (Bytes{7, 0, 6, 0, 4, 0, 1, 0, 0, 0}));
  EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"data.dph"});
}

// Saving normalises what loading tolerates: a nonzero fifth word such as 2 or FFFFh comes back as
// 1, and bytes after the tenth are dropped.
TEST_F(SettingsFileTest, SaveWritesExactlyTheFiveWords) {
  const std::pair<Bytes, Bytes> cases[] = {
      {Words({8, 8, 5, 3, 1}), Words({8, 8, 5, 3, 1})},
      {Words({7, 6, 4, 1, 2}), Words({7, 6, 4, 1, 1})},
      {Words({7, 6, 4, 1, 0xFFFF}), Words({7, 6, 4, 1, 1})},
      {Words({9, 5, 5, 2, 0, 0x1234}), Words({9, 5, 5, 2, 0})},
      {Words({9, 5, 5, 2, 1, 0x1234, 0x5678}), Words({9, 5, 5, 2, 1})},
  };
  for (const auto& [before, after] : cases) {
    WriteBytes("data.dph", before);
    LoadSettings();
    SaveSettings();
    EXPECT_EQ(ReadBytes("data.dph"), after);
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"data.dph"});
  }
}

// The level is changed so that the bytes prove a real write took place, while the mode must remain
// 0600.
TEST_F(SettingsFileTest, SaveKeepsThePlayersPermissions) {
  WriteBytes("data.dph", Words({8, 8, 5, 3, 1}), 0600);
  LoadSettings();
  Settings.Level = 2;
  SaveSettings();
  struct stat info;
  ASSERT_EQ(stat("data.dph", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(ReadBytes("data.dph"), Words({8, 8, 5, 2, 1}));
}

TEST_F(SettingsFileTest, SaveReplacesALeftoverFromAnInterruptedSave) {
  // Longer than the ten bytes of a settings file, so remains of it would show if the save wrote
  // over it without cutting it off.
  WriteBytes("data.dph.new", Bytes(37, 0xEE));
  WriteBytes("data.dph", Words({8, 8, 5, 3, 1}));
  LoadSettings();
  SaveSettings();
  EXPECT_EQ(ReadBytes("data.dph"), Words({8, 8, 5, 3, 1}));
  EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"data.dph"});
}

// A failed save reports, keeps the old file as it was and leaves nothing behind.
class SettingsSaveFailure : public SettingsFileTest {
 protected:
  void SetUp() override {
    SettingsFileTest::SetUp();
    // Differs from Old, so a save that went through by mistake would change the bytes of data.dph.
    Settings = {9, 9, 6, 3, true};
    SearchDepth = 6;
  }
  // Called in the parent after the child has ended; the list of names also catches a data.dph.new
  // left behind.
  void ExpectOldFileIntact(const std::vector<std::string>& entries = {"data.dph"}) {
    EXPECT_EQ(ReadBytes("data.dph"), Old);
    EXPECT_EQ(DirectoryEntries(), entries);
  }
  const Bytes Old = Words({8, 8, 5, 3, 1});
};

// Root passes the system's permission checks, so when the tests run as root the refusal has to
// come from SaveSettings checking the file itself.
TEST_F(SettingsSaveFailure, ReadOnlyFileIsRefusedEvenForRoot) {
  WriteBytes("data.dph", Old, 0444);
  EXPECT_EXIT(REPORT_TO_STDERR(SaveSettings()), ::testing::ExitedWithCode(5),
              RuntimeReport(5, "data.dph: Permission denied"));
  ExpectOldFileIntact();
}

TEST_F(SettingsSaveFailure, ReadOnlyFileIsRefusedForAnOrdinaryUser) {
  if (!CanBecomeUnprivileged()) GTEST_SKIP() << "cannot change user here";
  // Opens the folder to the other user, so that the read-only file is the one reason left for the
  // refusal.
  ASSERT_EQ(chmod(".", 0777), 0);
  WriteBytes("data.dph", Old, 0444);
  EXPECT_EXIT(REPORT_TO_STDERR(BecomeUnprivileged(); SaveSettings()),
              ::testing::ExitedWithCode(5), RuntimeReport(5, "data.dph: Permission denied"));
  ExpectOldFileIntact();
}

// The reverse case: data.dph may be written but the folder may not, so creating the new file fails
// and the report names data.dph.new.
TEST_F(SettingsSaveFailure, UnwritableDirectoryIsRefused) {
  if (!CanBecomeUnprivileged()) GTEST_SKIP() << "cannot change user here";
  WriteBytes("data.dph", Old, 0666);
  ASSERT_EQ(chmod(".", 0555), 0);
  EXPECT_EXIT(REPORT_TO_STDERR(BecomeUnprivileged(); SaveSettings()),
              ::testing::ExitedWithCode(5), RuntimeReport(5, "data.dph.new: Permission denied"));
  ExpectOldFileIntact();
}

TEST_F(SettingsSaveFailure, DirectoryNamedLikeTheFileIsRefused) {
  ASSERT_EQ(mkdir("data.dph", 0755), 0);
  EXPECT_EXIT(REPORT_TO_STDERR(SaveSettings()), ::testing::ExitedWithCode(5),
              RuntimeReport(5, "data.dph: Is a directory"));
  // The folder has no bytes to compare with Old, so its name still being the sole entry is what is
  // checked.
  EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"data.dph"});
}

TEST_F(SettingsSaveFailure, FailedWriteKeepsTheOldFile) {
  WriteBytes("data.dph", Old);
  // Files may grow to 5 bytes only: the write of the new file stops half-way.
  // The limit also cuts the death test's own record of standard error, so
  // only the exit code tells the error number here.
  EXPECT_EXIT(REPORT_TO_STDERR({
                signal(SIGXFSZ, SIG_IGN);
                struct rlimit limit;
                limit.rlim_cur = limit.rlim_max = 5;
                setrlimit(RLIMIT_FSIZE, &limit);
                SaveSettings();
              }),
              ::testing::ExitedWithCode(101), "");
  // Runs without the size limit, which was set in the child alone.
  ExpectOldFileIntact();
}

TEST_F(SettingsSaveFailure, FailureLeavesNoFileWhereThereWasNone) {
  if (!CanBecomeUnprivileged()) GTEST_SKIP() << "cannot change user here";
  ASSERT_EQ(chmod(".", 0555), 0);
  // The pattern takes any detail that is not empty; the number and the empty folder are what count
  // here.
  EXPECT_EXIT(REPORT_TO_STDERR(BecomeUnprivileged(); SaveSettings()),
              ::testing::ExitedWithCode(5), RuntimeReport(5, ".+"));
  EXPECT_TRUE(DirectoryEntries().empty());
}

}  // namespace

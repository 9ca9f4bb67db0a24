// The save at the end in the harder cases: two games ending at once in one
// folder, a data.dph the game could not read at the start, and a data.dph
// that is a link.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>

#include "engine/settings.h"
#include "files/settings_file.h"
#include "temp_dir_test.h"

namespace {

class SettingsSaveTest : public InTempDir {
 protected:
  void SetUp() override {
    InTempDir::SetUp();
    Settings = {0, 0, 0, 0, false};
    SearchDepth = 0;
  }
};

// Saves in a child, so that a save that ends the run shows as a failed
// expectation; the files it leaves are the same.
void SaveAndGoOn() {
  EXPECT_EXIT(REPORT_TO_STDERR({
                SaveSettings();
                _exit(0);
              }),
              ::testing::ExitedWithCode(0), "");
}

std::vector<std::string> EntriesOf(const char* folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

Bytes WordsFor(const SettingsRecord& s) {
  return Words({s.Columns, s.Rows, s.WinLength, s.Level, s.ComputerStarts ? 1 : 0});
}

// ---- two games in one folder ---------------------------------------------

// A game in a child process that saves its settings each time it is told
// to go (a byte 1 on go; 0 ends it) and says so (a byte on done); a save
// that fails ends it, which the parent sees as the end of done.
struct Game {
  pid_t Pid;
  int Go, Done;
};

Game StartGame(const SettingsRecord& settings) {
  int go[2], done[2];
  EXPECT_EQ(pipe(go), 0);
  EXPECT_EQ(pipe(done), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(go[1]);
    close(done[0]);
    char byte = 0;
    while (read(go[0], &byte, 1) == 1 && byte != 0) {
      Settings = settings;
      SaveSettings();
      if (write(done[1], &byte, 1) != 1) _exit(99);
    }
    _exit(0);
  }
  close(go[0]);
  close(done[1]);
  fcntl(done[0], F_SETFL, O_NONBLOCK);
  return {pid, go[1], done[0]};
}

void StopGame(const Game& game) {
  const char stop = 0;
  if (write(game.Go, &stop, 1) != 1) kill(game.Pid, SIGKILL);
  close(game.Go);
  close(game.Done);
  int status = 0;
  waitpid(game.Pid, &status, 0);
}

TEST_F(SettingsSaveTest, TwoGamesEndingTogetherBothSaveAndTheFileIsAlwaysWhole) {
  const SettingsRecord mine = {9, 8, 5, 3, true}, theirs = {7, 6, 4, 1, false};
  const Bytes before = Words({5, 5, 4, 2, 1});
  WriteBytes("data.dph", before);
  // A game that stopped must not stop the test when it is told to go on.
  auto* oldPipeHandler = signal(SIGPIPE, SIG_IGN);
  const Game games[2] = {StartGame(mine), StartGame(theirs)};
  int brokenReads = 0;
  std::string failure;
  for (int round = 0; round < 200 && failure.empty(); ++round) {
    const char go = 1;
    for (const Game& game : games) EXPECT_EQ(write(game.Go, &go, 1), 1);
    // While they save, whoever looks finds one whole settings file.
    bool saved[2] = {false, false};
    while (!(saved[0] && saved[1]) && failure.empty()) {
      const Bytes now = ReadBytes("data.dph");
      if (now != before && now != WordsFor(mine) && now != WordsFor(theirs)) ++brokenReads;
      for (int i = 0; i < 2; ++i) {
        char byte;
        const ssize_t got = saved[i] ? -1 : read(games[i].Done, &byte, 1);
        if (got == 1) saved[i] = true;
        if (got == 0) failure = "round " + std::to_string(round) + ": game " + std::to_string(i) + " stopped";
      }
    }
    if (!failure.empty()) break;
    const Bytes after = ReadBytes("data.dph");
    if (after != WordsFor(mine) && after != WordsFor(theirs))
      failure = "round " + std::to_string(round) + ": data.dph of " + std::to_string(after.size()) + " bytes";
    else if (DirectoryEntries() != std::vector<std::string>{"data.dph"})
      failure = "round " + std::to_string(round) + ": " + std::to_string(DirectoryEntries().size()) +
                " names in the folder";
  }
  for (const Game& game : games) StopGame(game);
  signal(SIGPIPE, oldPipeHandler);
  EXPECT_EQ(failure, "") << "both games' saves must succeed";
  EXPECT_EQ(brokenReads, 0) << "data.dph was seen neither old nor new";
}

TEST_F(SettingsSaveTest, ASaveLeftHalfDoneByAKilledGameIsTakenOver) {
  // What games killed in the middle of saving leave behind.
  WriteBytes("data.dph.new", Bytes(3, 0xEE));
  WriteBytes("data.dph.new1", Bytes(7, 0xEE), 0600);
  WriteBytes("data.dph", Words({8, 8, 5, 3, 1}));
  LoadSettings();
  Settings.Level = 1;
  SaveAndGoOn();
  EXPECT_EQ(ReadBytes("data.dph"), Words({8, 8, 5, 1, 1}));
  EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"data.dph"});
}

TEST_F(SettingsSaveTest, AFileOfTheSaveKindThatIsNotAPlainFileIsLeftAlone) {
  // Not the game's to remove: a folder and a link under the names a save
  // writes to. The save goes on under another name.
  ASSERT_EQ(mkdir("data.dph.new", 0755), 0);
  ASSERT_EQ(symlink("elsewhere", "data.dph.new1"), 0);
  WriteBytes("data.dph", Words({8, 8, 5, 3, 1}));
  LoadSettings();
  Settings.Columns = 9;
  SaveAndGoOn();
  EXPECT_EQ(ReadBytes("data.dph"), Words({9, 8, 5, 3, 1}));
  EXPECT_EQ(DirectoryEntries(), (std::vector<std::string>{"data.dph", "data.dph.new", "data.dph.new1"}));
  struct stat info;
  EXPECT_EQ(lstat("data.dph.new1", &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
}

// ---- a data.dph that could not be read at the start ----------------------

struct Unread {
  const char* what;
  bool asOrdinaryUser;
  void (*make)();            // puts the unreadable data.dph in place
  void (*duringLoad)();      // runs just before the load (in the child)
};

void OwnedByTheOrdinaryUser(const char* name) {
  ASSERT_EQ(chown(name, 65534, 65534), 0);
  ASSERT_EQ(chown(".", 65534, 65534), 0);
}

const Unread UnreadCases[] = {
    {"write-only for its owner", true,
     [] {
       WriteBytes("data.dph", Words({8, 8, 5, 3, 1}), 0200);
       OwnedByTheOrdinaryUser("data.dph");
     },
     [] {}},
    {"no descriptor left", false, [] { WriteBytes("data.dph", Words({8, 8, 5, 3, 1})); },
     [] {
       // Every descriptor below the limit taken: the open fails with EMFILE.
       int lowestFree = dup(0);
       close(lowestFree);
       struct rlimit limit;
       getrlimit(RLIMIT_NOFILE, &limit);
       limit.rlim_cur = static_cast<rlim_t>(lowestFree);
       setrlimit(RLIMIT_NOFILE, &limit);
     }},
    {"a link to itself", false, [] { ASSERT_EQ(symlink("data.dph", "data.dph"), 0); }, [] {}},
    {"a folder", false, [] { ASSERT_EQ(mkdir("data.dph", 0755), 0); }, [] {}},
    {"a pipe", false, [] { ASSERT_EQ(mkfifo("data.dph", 0644), 0); }, [] {}},
};

// A run that changes nothing, in a child: exit code 2 when the game did not
// get the defaults to play on.
void LoadAndSaveUnchanged(const Unread& c) {
  if (c.asOrdinaryUser) BecomeUnprivileged();
  Settings = {9, 9, 6, 3, false};
  c.duringLoad();
  LoadSettings();
  if (Settings.Columns != 7 || Settings.Rows != 6 || Settings.Level != 1) _exit(2);
  struct rlimit limit;
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
  SaveSettings();
  _exit(0);
}

// What stands at data.dph: its kind, permissions and bytes.
std::string Snapshot() {
  struct stat info;
  if (lstat("data.dph", &info) != 0) return "nothing";
  std::string kind = S_ISREG(info.st_mode) ? "file" : S_ISDIR(info.st_mode) ? "folder" : "other";
  Bytes bytes;
  if (S_ISREG(info.st_mode)) bytes = ReadBytes("data.dph");
  return kind + " " + std::to_string(info.st_mode & 07777) + " " +
         std::string(bytes.begin(), bytes.end());
}

TEST_F(SettingsSaveTest, AFileThatCouldNotBeReadIsLeftAsItWasWhenNothingChanged) {
  const bool ordinaryUser = CanBecomeUnprivileged();
  for (const Unread& c : UnreadCases) {
    SCOPED_TRACE(c.what);
    if (c.asOrdinaryUser && !ordinaryUser) continue;
    InTempDir::TearDown();
    InTempDir::SetUp();
    c.make();
    const std::string before = Snapshot();
    EXPECT_EXIT(REPORT_TO_STDERR(LoadAndSaveUnchanged(c)), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(Snapshot(), before);
    std::vector<std::string> names = DirectoryEntries();
    EXPECT_EQ(names, std::vector<std::string>{"data.dph"});
  }
}

TEST_F(SettingsSaveTest, AFileThatCouldNotBeReadTakesTheSettingsThePlayerChanged) {
  if (!CanBecomeUnprivileged()) GTEST_SKIP() << "cannot change user here";
  WriteBytes("data.dph", Words({8, 8, 5, 3, 1}), 0200);
  OwnedByTheOrdinaryUser("data.dph");
  EXPECT_EXIT(
      {
        BecomeUnprivileged();
        LoadSettings();
        Settings.Rows = 9;
        SaveSettings();
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadBytes("data.dph"), Words({7, 9, 4, 1, 0}));
  struct stat info;
  ASSERT_EQ(stat("data.dph", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0200u) << "the player's permissions stay";
}

// ---- a data.dph that is a link --------------------------------------------

TEST_F(SettingsSaveTest, TheSaveGoesThroughALinkAndTheLinkStays) {
  struct LinkCase {
    const char* what;
    const char* link;      // data.dph's target
    const char* file;      // the file that holds the settings in the end
  };
  const LinkCase cases[] = {
      {"a link beside it", "real.dph", "real.dph"},
      {"a link into a folder", "keep/real.dph", "keep/real.dph"},
      {"a link to a link", "second", "keep/real.dph"},
      {"a link to nothing yet", "keep/later.dph", "keep/later.dph"},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.what);
    InTempDir::TearDown();
    InTempDir::SetUp();
    ASSERT_EQ(mkdir("keep", 0755), 0);
    WriteBytes("keep/real.dph", Words({8, 8, 5, 3, 1}), 0640);
    WriteBytes("real.dph", Words({8, 8, 5, 3, 1}), 0640);
    ASSERT_EQ(symlink("keep/real.dph", "second"), 0);
    ASSERT_EQ(symlink(c.link, "data.dph"), 0);
    Settings = {0, 0, 0, 0, false};
    LoadSettings();
    Settings.Columns = 10;
    SaveAndGoOn();
    const Bytes want = std::string(c.file) == "keep/later.dph" ? Words({10, 6, 4, 1, 0})
                                                              : Words({10, 8, 5, 3, 1});
    EXPECT_EQ(ReadBytes(c.file), want);
    char target[256] = {};
    ASSERT_GT(readlink("data.dph", target, sizeof target - 1), 0) << "data.dph is no link now";
    EXPECT_STREQ(target, c.link);
    struct stat info;
    ASSERT_EQ(stat(c.file, &info), 0);
    if (std::string(c.file) != "keep/later.dph") {
      EXPECT_EQ(info.st_mode & 0777, 0640u);
    }
    std::vector<std::string> names = DirectoryEntries();
    EXPECT_EQ(names, (std::vector<std::string>{"data.dph", "keep", "real.dph", "second"}));
    names = EntriesOf("keep");
    names.erase(std::remove(names.begin(), names.end(), "later.dph"), names.end());
    EXPECT_EQ(names, std::vector<std::string>{"real.dph"});
    const Bytes other = ReadBytes(std::string(c.file) == "real.dph" ? "keep/real.dph" : "real.dph");
    EXPECT_EQ(other, Words({8, 8, 5, 3, 1})) << "only the link's target changes";
  }
}

TEST_F(SettingsSaveTest, AReadOnlyFileBehindALinkIsRefusedAndKept) {
  WriteBytes("real.dph", Words({8, 8, 5, 3, 1}), 0444);
  ASSERT_EQ(symlink("real.dph", "data.dph"), 0);
  LoadSettings();
  Settings.Columns = 10;
  EXPECT_EXIT(REPORT_TO_STDERR(SaveSettings()), ::testing::ExitedWithCode(5),
              RuntimeReport(5, "data.dph: Permission denied"));
  EXPECT_EQ(ReadBytes("real.dph"), Words({8, 8, 5, 3, 1}));
  EXPECT_EQ(DirectoryEntries(), (std::vector<std::string>{"data.dph", "real.dph"}));
}


// A link is followed into a settings file only: a file behind it that is
// not one (someone else's, or damaged) is never written. A run that changes
// nothing leaves everything as it was; a change that cannot be kept there
// ends the run with a report that says why.
TEST_F(SettingsSaveTest, AFileBehindALinkThatIsNoSettingsFileIsNeverWritten) {
  std::string text;
  while (text.size() < 1294) text += "root:x:0:0:root:/root:/bin/bash\n";
  text.resize(1294);
  struct ForeignCase {
    const char* what;
    Bytes bytes;
    bool chain;   // data.dph -> second -> theirs
  };
  const ForeignCase cases[] = {
      {"someone else's text", Bytes(text.begin(), text.end()), false},
      {"someone else's text behind two links", Bytes(text.begin(), text.end()), true},
      {"a settings file one byte short", Bytes{8, 0, 8, 0, 5, 0, 3, 0, 1}, false},
      {"settings out of range", Words({11, 6, 4, 1, 0}), false},
      {"an empty file", Bytes{}, false},
  };
  for (const ForeignCase& c : cases) {
    for (const bool changed : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (changed ? ", a setting changed" : ", nothing changed"));
      InTempDir::TearDown();
      InTempDir::SetUp();
      WriteBytes("theirs", c.bytes, 0644);
      ASSERT_EQ(symlink("theirs", c.chain ? "second" : "data.dph"), 0);
      if (c.chain) {
        ASSERT_EQ(symlink("second", "data.dph"), 0);
      }
      auto run = [changed] {
        LoadSettings();
        if (Settings.Columns != 7 || Settings.Rows != 6) _exit(3);   // not the defaults
        if (changed) Settings.Columns = 10;
        SaveSettings();
        _exit(0);
      };
      if (changed) {
        EXPECT_EXIT(REPORT_TO_STDERR(run()), ::testing::ExitedWithCode(5),
                    RuntimeReport(5, "data.dph: links to .*theirs, which is not a settings file"));
      } else {
        EXPECT_EXIT(REPORT_TO_STDERR(run()), ::testing::ExitedWithCode(0), "");
      }
      EXPECT_EQ(ReadBytes("theirs"), c.bytes) << "the file behind the link was written";
      char target[256] = {};
      ASSERT_GT(readlink("data.dph", target, sizeof target - 1), 0) << "data.dph is no link now";
      EXPECT_STREQ(target, c.chain ? "second" : "theirs");
      const std::vector<std::string> want =
          c.chain ? std::vector<std::string>{"data.dph", "second", "theirs"}
                  : std::vector<std::string>{"data.dph", "theirs"};
      EXPECT_EQ(DirectoryEntries(), want);
    }
  }
}

// Two games whose data.dph links to nothing yet: the first to end makes the
// settings file, and the second, finding a settings file there, saves into
// it as well.
TEST_F(SettingsSaveTest, ALinkToNothingFilledByAnotherGameMeanwhileStillTakesTheSave) {
  ASSERT_EQ(symlink("later.dph", "data.dph"), 0);
  LoadSettings();
  Settings.Rows = 9;
  WriteBytes("later.dph", Words({8, 8, 5, 3, 1}));   // the other game's save
  SaveAndGoOn();
  EXPECT_EQ(ReadBytes("later.dph"), Words({7, 9, 4, 1, 0}));
  EXPECT_EQ(DirectoryEntries(), (std::vector<std::string>{"data.dph", "later.dph"}));
}

}  // namespace

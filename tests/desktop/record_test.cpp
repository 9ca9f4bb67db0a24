// The window program's session record (--record FILE), as a player meets
// it. The program runs on SDL's dummy video driver: it starts, plays the
// intro and waits for input that never comes, and the end of the desktop
// session (SIGTERM) ends it the normal way, settings saved.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "generated/game_files.h"

namespace fs = std::filesystem;

namespace {

const std::string SettingsBefore("\x08\x00\x08\x00\x05\x00\x03\x00\x01\x00", 10);
const std::string SignOff =
    "Thanks for playing Drophaven.\nDrophaven is made by the Drophaven developers.\n";

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Polls until the condition holds, for at most the given time.
bool WaitFor(const std::function<bool()>& condition, int seconds) {
  for (int i = 0; i < seconds * 50; ++i) {
    if (condition()) return true;
    usleep(20000);
  }
  return condition();
}

// Whether the process has its handler for the signal in place.
bool Catches(pid_t pid, int signal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("SigCgt:", 0) == 0)
      return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1) != 0;
  return false;
}

struct Ending {
  bool Ended = false;
  int Code = -1;
  std::string Out, Err;
};

class RecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/drophaven-record-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Root = pattern;
    Game = Root / "game";
    fs::create_directories(Game);
    for (const char* name : GameFiles)
      fs::copy_file(fs::path(DROPHAVEN_TEST_GAME_DIR) / name, Game / name);
    Put(Game / "data.dph", SettingsBefore);
  }
  void TearDown() override {
    if (Pid > 0) {
      kill(Pid, SIGKILL);
      waitpid(Pid, nullptr, 0);
    }
    std::error_code ignored;
    fs::remove_all(Root, ignored);
  }

  // The window program in the game folder with these arguments, and with a
  // fault from the fault shim when one is given.
  void Start(const std::vector<std::string>& arguments, const std::string& fault = "") {
    Pid = fork();
    if (Pid == 0) {
      if (chdir(Game.c_str()) != 0) _exit(126);
      std::freopen((Root / "stdout.txt").c_str(), "w", stdout);
      std::freopen((Root / "stderr.txt").c_str(), "w", stderr);
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      setenv("DROPHAVEN_NO_MESSAGE_BOX", "1", 1);
      const char* asan = std::getenv("ASAN_OPTIONS");
      std::string options = std::string(asan != nullptr ? asan : "") + ":detect_leaks=0";
      if (!fault.empty()) {
        setenv("LD_PRELOAD", DROPHAVEN_FAULT_SHIM, 1);
        setenv("DROPHAVEN_FAULT", fault.c_str(), 1);
        options += ":verify_asan_link_order=0";
      }
      setenv("ASAN_OPTIONS", options.c_str(), 1);
      std::vector<const char*> argv{"drophaven"};
      for (const std::string& argument : arguments) argv.push_back(argument.c_str());
      argv.push_back(nullptr);
      execv(DROPHAVEN_TEST_WINDOW, const_cast<char* const*>(argv.data()));
      _exit(127);
    }
  }
  Ending WaitForEnd() {
    Ending end;
    int status = 0;
    end.Ended = WaitFor([&] { return waitpid(Pid, &status, WNOHANG) == Pid; }, 30);
    if (!end.Ended) return end;
    Pid = -1;
    end.Code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    end.Out = Slurp(Root / "stdout.txt");
    end.Err = Slurp(Root / "stderr.txt");
    return end;
  }
  // A session that the end of the desktop session ends, once the program
  // listens for it.
  Ending Session(const std::vector<std::string>& arguments, const std::string& fault = "") {
    Start(arguments, fault);
    if (!WaitFor([&] { return Catches(Pid, SIGTERM); }, 30)) return WaitForEnd();
    kill(Pid, SIGTERM);
    return WaitForEnd();
  }

  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(Game)) names.insert(entry.path().filename());
    return names;
  }
  static bool IsLink(const fs::path& path) { return fs::is_symlink(fs::symlink_status(path)); }

  fs::path Root, Game;
  pid_t Pid = -1;
};

// The lines of a record that are not comments.
std::vector<std::string> Commands(const std::string& record) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < record.size()) {
    const size_t end = record.find('\n', at);
    const std::string line = record.substr(at, end == std::string::npos ? end : end - at);
    if (!line.empty() && line[0] != '#') lines.push_back(line);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

// The installed pictures, as a player's game directory links them; returns
// the installed file.
fs::path LinkInstalledPictures(const fs::path& root, const fs::path& game) {
  const fs::path installed = root / "installed" / "pictures.dph";
  fs::create_directories(installed.parent_path());
  fs::rename(game / "pictures.dph", installed);
  fs::create_symlink(installed, game / "pictures.dph");
  return installed;
}

// A record never goes onto one of the game's own files, nor into anything
// but a plain file: each is refused at once, like a bad option, and nothing
// is touched.
TEST_F(RecordTest, ANameThatCannotTakeARecordIsRefusedAtTheStart) {
  struct Refused {
    const char* what;
    std::function<std::string(const fs::path& root, const fs::path& game)> make;   // the name
    const char* reason;
  };
  const Refused cases[] = {
      {"the settings file", [](const fs::path&, const fs::path&) { return "data.dph"; },
       "the game's own data.dph"},
      {"the settings file, not there yet",
       [](const fs::path&, const fs::path& game) {
         fs::remove(game / "data.dph");
         return "data.dph";
       },
       "the game's own data.dph"},
      {"the settings file by another way",
       [](const fs::path& root, const fs::path&) { return (root / "game" / "." / "data.dph").string(); },
       "the game's own data.dph"},
      {"a link to the settings file",
       [](const fs::path&, const fs::path& game) {
         fs::create_symlink("data.dph", game / "saved");
         return "saved";
       },
       "the game's own data.dph"},
      {"the help text", [](const fs::path&, const fs::path&) { return "help.txt"; },
       "the game's own help.txt"},
      {"an installed picture through the player's link",
       [](const fs::path& root, const fs::path& game) {
         LinkInstalledPictures(root, game);
         return "pictures.dph";
       },
       "the game's own pictures.dph"},
      {"the installed picture itself",
       [](const fs::path& root, const fs::path& game) { return LinkInstalledPictures(root, game).string(); },
       "the game's own pictures.dph"},
      {"a pipe nobody reads",
       [](const fs::path&, const fs::path& game) {
         mkfifo((game / "pipe").c_str(), 0644);
         return "pipe";
       },
       "not a plain file"},
      {"a device", [](const fs::path&, const fs::path&) { return "/dev/full"; }, "not a plain file"},
      {"a folder",
       [](const fs::path&, const fs::path& game) {
         fs::create_directory(game / "folder");
         return "folder";
       },
       "not a plain file"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    const std::string name = c.make(Root, Game);
    const std::set<std::string> before = Entries();
    std::vector<std::string> contents;
    for (const char* file : GameFiles) contents.push_back(Slurp(Root / "game" / file));
    Start({"--record", name});
    const Ending end = WaitForEnd();
    ASSERT_TRUE(end.Ended) << "the game did not end by itself";
    EXPECT_EQ(end.Code, 2) << end.Err;
    EXPECT_EQ(end.Out, "");
    EXPECT_NE(end.Err.find("drophaven: --record "), std::string::npos) << end.Err;
    EXPECT_NE(end.Err.find(c.reason), std::string::npos) << end.Err;
    EXPECT_EQ(Entries(), before);
    if (fs::exists(Game / "data.dph")) {
      EXPECT_EQ(Slurp(Game / "data.dph"), SettingsBefore);
    }
    for (size_t i = 0; i < contents.size(); ++i)
      EXPECT_EQ(Slurp(Root / "game" / GameFiles[i]), contents[i]) << GameFiles[i] << " changed";
  }
}

// A record is a file of its own: a link at its name is replaced by the
// record, never written through, and an old file there stays whole until
// the new record is.
TEST_F(RecordTest, ARecordIsAFileOfItsOwn) {
  struct Kept {
    const char* what;
    std::function<void(const fs::path& game)> make;   // what stands at "rec.txt" first
    const char* untouched;                            // a file that must stay as it was
  };
  const Kept cases[] = {
      {"a new name", [](const fs::path&) {}, nullptr},
      {"an old record", [](const fs::path& game) { Put(game / "rec.txt", "an old record\n"); },
       nullptr},
      {"a link to another file",
       [](const fs::path& game) {
         Put(game / "notes.txt", "the player's notes\n");
         fs::create_symlink("notes.txt", game / "rec.txt");
       },
       "notes.txt"},
      {"a link to nothing",
       [](const fs::path& game) { fs::create_symlink("nowhere.txt", game / "rec.txt"); }, nullptr},
  };
  for (const Kept& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    c.make(Game);
    const Ending end = Session({"--record", "rec.txt"});
    ASSERT_TRUE(end.Ended);
    EXPECT_EQ(end.Code, 0) << end.Err;
    EXPECT_EQ(end.Out, SignOff);
    EXPECT_EQ(Slurp(Game / "data.dph"), SettingsBefore);
    EXPECT_FALSE(IsLink(Game / "rec.txt"));
    const std::string record = Slurp(Game / "rec.txt");
    EXPECT_NE(record.find("# data.dph at start: 08 00 08 00 05 00 03 00 01 00\n"), std::string::npos)
        << record;
    ASSERT_FALSE(Commands(record).empty()) << record;
    EXPECT_EQ(Commands(record).back(), "close");
    if (c.untouched != nullptr) {
      EXPECT_EQ(Slurp(Game / c.untouched), "the player's notes\n");
    }
    EXPECT_FALSE(fs::exists(Game / "nowhere.txt"));
    std::set<std::string> names = Entries();
    EXPECT_EQ(names.count("rec.txt.new"), 0u);
  }
}

// A record that cannot be written whole (a full disk, a failing drive) is
// no success: the game ends as usual, settings saved, and then says that
// the record is lost, with exit code 1. No part of it is left to replay to
// another end; an old record of that name stays as it was.
TEST_F(RecordTest, ARecordThatCannotBeWrittenWholeIsReportedAfterTheGamesEnd) {
  struct Failure {
    const char* fault;
    const char* reason;
    bool oldRecord;
  };
  const Failure cases[] = {
      {"write rec.txt ENOSPC 1", "No space left on device", false},
      {"write rec.txt ENOSPC 2", "No space left on device", false},
      {"write rec.txt EIO 2", "Input/output error", false},
      {"fsync rec.txt EIO", "Input/output error", false},
      {"close rec.txt EIO", "Input/output error", false},
      {"write rec.txt.new* ENOSPC 2", "No space left on device", true},
      {"rename rec.txt.new* EIO", "Input/output error", true},
  };
  for (const Failure& c : cases) {
    SCOPED_TRACE(c.fault);
    TearDown();
    SetUp();
    Put(Game / "data.dph", "");   // damaged: the defaults are saved at the end
    if (c.oldRecord) Put(Game / "rec.txt", "an old record\n");
    const Ending end = Session({"--record", "rec.txt"}, c.fault);
    ASSERT_TRUE(end.Ended);
    EXPECT_NE(end.Err.find("drophaven-fault: "), std::string::npos) << "the fault never hit";
    EXPECT_EQ(end.Code, 1) << end.Err;
    EXPECT_EQ(end.Out, SignOff);
    EXPECT_EQ(Slurp(Game / "data.dph"), std::string("\x07\x00\x06\x00\x04\x00\x01\x00\x00\x00", 10));
    const std::string line = "drophaven: the session could not be written to " +
                             (Game / "rec.txt").string() + ": " + c.reason + "\n";
    EXPECT_NE(end.Err.find(line), std::string::npos) << end.Err;
    if (c.oldRecord) {
      EXPECT_EQ(Slurp(Game / "rec.txt"), "an old record\n");
    } else {
      EXPECT_FALSE(fs::exists(fs::symlink_status(Game / "rec.txt")));
    }
    for (const std::string& name : Entries()) EXPECT_EQ(name.find("rec.txt.new"), std::string::npos);
  }
}

}  // namespace

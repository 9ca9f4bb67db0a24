// Which directory the window program plays in, and how the player's own game
// directory is set up from the installed game, on real directories.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop/desktop_places.h"
#include "platform/desktop/game_directory.h"

namespace fs = std::filesystem;

namespace {

// Reads through a symlink, so a linked and a copied game file compare alike. A file that cannot be
// opened gives an empty string, not an error.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writing follows an existing symlink too. A test that wants a player's own file in place of a
// link must remove the link first, or the installed file would be overwritten.
void Put(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Names only, links to nothing included. A directory that does not exist gives an empty set.
std::set<std::string> Entries(const fs::path& dir) {
  std::set<std::string> names;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(dir, ignored)) names.insert(entry.path().filename());
  return names;
}

// Gives each test a new tree under /tmp with an empty starting directory and a full install. The
// player's directory is only named, not made, so whether Root / "home" exists tells if
// PrepareGameDirectory set anything up. Tests change Places to describe another situation, call
// Prepare, then look at Chosen and at the real files.
class GameDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/drophaven-desktop-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Root = pattern;
    // Open to all, so that a check can also run as an ordinary user.
    fs::permissions(Root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    Places.Current = Root / "started-here";
    Places.InstalledData = Root / "prefix" / "share" / "drophaven";
    Places.PlayerDir = Root / "home" / ".local" / "share" / "drophaven";
    fs::create_directories(Places.Current);
    // Each file's text contains its own name, so a link or copy of the wrong file shows up in its
    // contents.
    for (const char* name : GameFiles) Put(Places.InstalledData / name, Installed(name));
  }
  void TearDown() override {
    std::error_code ignored;
    // A test may leave the player's directory closed to writing, and an ordinary user could not
    // then delete what is in it. The error code keeps a directory that was never made from
    // throwing here.
    fs::permissions(Places.PlayerDir, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(Root, ignored);
  }
  static std::string Installed(const std::string& name) { return "installed " + name; }

  // The player's directory links every installed file.
  void ExpectLinked() const {
    for (const char* name : GameFiles) {
      const fs::path link = Places.PlayerDir / name;
      EXPECT_TRUE(fs::is_symlink(link)) << name;
      // read_symlink compares the target written in the link itself; the Slurp below follows the
      // link and checks that it leads to the right contents.
      EXPECT_EQ(fs::read_symlink(link), Places.InstalledData / name) << name;
      EXPECT_EQ(Slurp(link), Installed(name)) << name;
    }
  }

  bool Prepare(std::string& error) { return PrepareGameDirectory(Places, Chosen, error); }

  fs::path Root, Chosen;
  GamePlaces Places;
};

TEST_F(GameDirectory, AGameDirectoryPlaysWhereItIsAndSoDoesAGameWithoutAnInstall) {
  // This one file makes the current directory count as a game directory, even though a complete
  // install is there as well.
  Put(Places.Current / "pictures.dph", "own sheet");
  std::string error;
  ASSERT_TRUE(Prepare(error)) << error;
  EXPECT_EQ(Chosen, Places.Current);
  EXPECT_FALSE(fs::exists(Root / "home"));

  // No pictures here and no installed game to set one up from (a build
  // folder's program started elsewhere): the current directory, as always.
  fs::remove(Places.Current / "pictures.dph");
  // An empty path means no install is known; the other is a path where nothing exists. Both must
  // lead to the current directory.
  for (const fs::path& installed : {fs::path(), Root / "nowhere"}) {
    Places.InstalledData = installed;
    ASSERT_TRUE(Prepare(error)) << error;
    EXPECT_EQ(Chosen, Places.Current);
    EXPECT_FALSE(fs::exists(Root / "home"));
  }
}

TEST_F(GameDirectory, TheFirstRunMakesThePlayersDirectoryOfLinksToTheInstall) {
  std::string error;
  ASSERT_TRUE(Prepare(error)) << error;
  EXPECT_EQ(Chosen, Places.PlayerDir);
  ExpectLinked();
  // Equal counts mean that nothing besides the game files, such as a leftover temporary name,
  // stays behind.
  EXPECT_EQ(Entries(Places.PlayerDir).size(), std::size(GameFiles));
  EXPECT_TRUE(Entries(Places.Current).empty());

  // The next run finds it as it was and changes nothing.
  const auto before = fs::symlink_status(Places.PlayerDir / "help.txt").type();
  ASSERT_TRUE(Prepare(error)) << error;
  EXPECT_EQ(Chosen, Places.PlayerDir);
  EXPECT_EQ(fs::symlink_status(Places.PlayerDir / "help.txt").type(), before);
  ExpectLinked();
}

TEST_F(GameDirectory, LinksFollowTheInstallAndThePlayersOwnFilesStay) {
  std::string error;
  ASSERT_TRUE(Prepare(error)) << error;
  Put(Places.PlayerDir / "data.dph", "settings");
  // An older install somewhere else, a link to nothing, a missing link and
  // the player's own picture.
  fs::remove(Places.PlayerDir / "Intro.dph");
  fs::create_symlink(Root / "old-prefix" / "Intro.dph", Places.PlayerDir / "Intro.dph");
  fs::remove(Places.PlayerDir / "palette.dph");
  // A relative target is looked up beside the link, so this one points to a missing file in the
  // player's own directory.
  fs::create_symlink("palette.gone", Places.PlayerDir / "palette.dph");
  fs::remove(Places.PlayerDir / "intro.pal");
  fs::remove(Places.PlayerDir / "back1.dph");
  Put(Places.PlayerDir / "back1.dph", "own background");

  ASSERT_TRUE(Prepare(error)) << error;
  EXPECT_EQ(Chosen, Places.PlayerDir);
  // The first three were a link to elsewhere, a link to nothing and no entry at all; pictures.dph
  // was left alone and must still be right.
  for (const char* name : {"Intro.dph", "palette.dph", "intro.pal", "pictures.dph"}) {
    EXPECT_EQ(fs::read_symlink(Places.PlayerDir / name), Places.InstalledData / name) << name;
  }
  EXPECT_FALSE(fs::is_symlink(Places.PlayerDir / "back1.dph"));
  EXPECT_EQ(Slurp(Places.PlayerDir / "back1.dph"), "own background");
  EXPECT_EQ(Slurp(Places.PlayerDir / "data.dph"), "settings");
  // The one extra name is data.dph, which is not a game file. The player's back1.dph takes the
  // place of a link and adds nothing to the count.
  EXPECT_EQ(Entries(Places.PlayerDir).size(), std::size(GameFiles) + 1);
}

// Copies of the game started at the same moment on a player's first run (or
// after an update) all set up the player's directory at once, each in a
// process of its own: every one of them starts, and the directory ends
// complete, whether it links the installed files or copies them.
TEST_F(GameDirectory, GamesStartedTogetherAllStartAndTheDirectoryEndsComplete) {
  struct Burst {
    int rounds, games;
  };
  // Both bursts run in both modes: 200 rounds of 2 and 25 rounds of 8 start 600 processes for
  // links and 600 for copies.
  for (const bool copies : {false, true}) {
    for (const Burst burst : {Burst{200, 2}, Burst{25, 8}}) {
      SCOPED_TRACE(std::string(copies ? "copies" : "links") + ", " + std::to_string(burst.rounds) +
                   " rounds of " + std::to_string(burst.games));
      Places.CopyInstalledFiles = copies;
      int failed = 0;
      std::string firstFailure;
      for (int round = 0; round < burst.rounds; ++round) {
        std::error_code ignored;
        // Without this only the first round would be a first run; the later ones would find a
        // finished directory and have nothing to race for.
        fs::remove_all(Root / "home", ignored);
        // Each game waits at the pipe until all have been started.
        int go[2], report[2];
        ASSERT_EQ(pipe(go), 0);
        ASSERT_EQ(pipe(report), 0);
        std::vector<pid_t> games;
        for (int g = 0; g < burst.games; ++g) {
          const pid_t pid = fork();
          if (pid == 0) {
            // A child holding its own copy of the write end would keep the pipe open and wait
            // forever for the end of file in its read.
            close(go[1]);
            close(report[0]);
            char byte;
            // Nobody writes to this pipe. The read returns 0 once every write end is closed, which
            // releases all the children together.
            if (read(go[0], &byte, 1) != 0) _exit(3);
            std::string error;
            fs::path chosen;
            const bool ok = PrepareGameDirectory(Places, chosen, error) && chosen == Places.PlayerDir;
            if (!ok) {
              error += "\n";
              // The child has its own copy of memory, so the parent can learn the reason only
              // through the pipe.
              if (write(report[1], error.data(), error.size()) < 0) _exit(4);
            }
            // _exit ends the child at once, without running the parent's exit handlers or flushing
            // its copied output buffers a second time.
            _exit(ok ? 0 : 1);
          }
          games.push_back(pid);
        }
        close(go[0]);
        // With the parent's write end closed, the read further down returns 0 when no game
        // reported anything, instead of blocking.
        close(report[1]);
        // This must come after the last fork, since closing it is the starting signal.
        close(go[1]);   // all go
        for (const pid_t pid : games) {
          int status = 0;
          waitpid(pid, &status, 0);
          // A child killed by a signal counts as failed, just like one that exits with a code
          // other than 0.
          if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
        }
        char text[512] = {};
        // One byte is left unread so that the text stays zero-terminated. Only the first failure
        // of the burst is kept.
        if (firstFailure.empty() && read(report[0], text, sizeof text - 1) > 0) firstFailure = text;
        close(report[0]);
        std::set<std::string> want;
        for (const char* name : GameFiles) {
          want.insert(name);
          const fs::path own = Places.PlayerDir / name;
          if (Slurp(own) != Installed(name) && firstFailure.empty())
            firstFailure = "round " + std::to_string(round) + ": " + name + " is missing or wrong";
          // With the error code, an entry that is missing or is no link gives an empty path, which
          // differs from the target, instead of throwing.
          if (!copies && fs::read_symlink(own, ignored) != Places.InstalledData / name &&
              firstFailure.empty())
            firstFailure = "round " + std::to_string(round) + ": " + name + " is no link to the install";
        }
        // Comparing the whole set catches leftover names as well as missing ones.
        if (Entries(Places.PlayerDir) != want && firstFailure.empty())
          firstFailure = "round " + std::to_string(round) + ": " +
                         std::to_string(Entries(Places.PlayerDir).size()) + " names in the directory";
      }
      EXPECT_EQ(failed, 0) << firstFailure;
      EXPECT_EQ(firstFailure, "");
    }
  }
}

TEST_F(GameDirectory, AHomeThatCannotHoldItGivesAClearSentence) {
  // A plain file stands where a directory is needed, once as a parent of the player's directory
  // and once as that directory itself.
  Put(Root / "home-file", "");
  struct Case {
    fs::path player;
    std::string error;
  } cases[] = {
      {Root / "home-file" / ".local" / "share" / "drophaven",
       "cannot create the game directory " + (Root / "home-file/.local/share/drophaven").string() +
           ": Not a directory"},
      {Root / "home-file", "cannot create the game directory " + (Root / "home-file").string() +
                               ": Not a directory"},
      {fs::path(), "cannot find your home directory for the game's own directory (HOME is not set)"},
      // XDG_DATA_HOME, or the directory itself, a link to a directory that
      // is gone: the system would only say that the name exists.
      {Root / "data-link" / "drophaven",
       "cannot create the game directory " + (Root / "data-link/drophaven").string() + ": " +
           (Root / "data-link").string() + " is a link to nothing (" + (Root / "gone").string() + ")"},
      {Root / "player-link", "cannot create the game directory " + (Root / "player-link").string() +
                                 ": " + (Root / "player-link").string() +
                                 " is a link to nothing (elsewhere)"},
  };
  fs::create_symlink(Root / "gone", Root / "data-link");
  // The message quotes the target as the link stores it: "elsewhere" stays relative, while the
  // other link shows its full path.
  fs::create_symlink("elsewhere", Root / "player-link");
  for (const Case& c : cases) {
    Places.PlayerDir = c.player;
    std::string error;
    EXPECT_FALSE(Prepare(error)) << c.player;
    EXPECT_EQ(error, c.error);
  }
}

// As an ordinary user (nobody, when the tests run as root), whose home and
// game directory belong to someone else.
bool UnprivilegedPrepare(const GamePlaces& places, std::string& error) {
  int pipeEnds[2];
  // Both callers expect a refusal, so returning true makes the test fail when the question could
  // not even be asked.
  if (pipe(pipeEnds) != 0) return true;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    // The group goes first: once the user is no longer root, the process may not change its group.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    fs::path chosen;
    std::string message;
    const bool ok = PrepareGameDirectory(places, chosen, message);
    if (write(pipeEnds[1], message.data(), message.size()) < 0) _exit(4);
    _exit(ok ? 0 : 1);
  }
  // Otherwise the loop below would never see the end of file, as the parent itself would still
  // hold a write end.
  close(pipeEnds[1]);
  char buffer[1024];
  ssize_t got;
  while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) error.append(buffer, size_t(got));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // Codes 0 and 1 are the answers of PrepareGameDirectory. Codes 3 and 4, or a signal, mean the
  // child failed to ask, which must not pass for a refusal.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << "status " << status;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(GameDirectory, AnUnwritableHomeOrGameDirectoryIsRefused) {
  // The owner's write bit is missing too, so the refusal also holds when the tests run as an
  // ordinary user who owns these directories.
  const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  fs::create_directories(Root / "home");
  fs::permissions(Root / "home", readOnly);
  std::string error;
  EXPECT_FALSE(UnprivilegedPrepare(Places, error));
  EXPECT_EQ(error, "cannot create the game directory " + Places.PlayerDir.string() +
                       ": Permission denied");

  // Set up once, then closed to the player: the settings could not be saved.
  fs::permissions(Root / "home", fs::perms::owner_all, fs::perm_options::add);
  ASSERT_TRUE(Prepare(error)) << error;
  fs::permissions(Places.PlayerDir, readOnly);
  // UnprivilegedPrepare appends, so the first message would otherwise stay in front of the second.
  error.clear();
  EXPECT_FALSE(UnprivilegedPrepare(Places, error));
  EXPECT_EQ(error, "cannot write in the game directory " + Places.PlayerDir.string() +
                       ", where the settings are kept");
}

// A relative XDG value is passed over like an empty or unset one, and an empty home gives way to
// the account's. With none left the path is empty, the case in which PrepareGameDirectory reports
// that HOME is not set.
TEST(PlayerDirectory, XdgDataHomeThenHomeThenTheAccount) {
  struct Case {
    const char *xdg, *home, *account;
    std::string dir;
  } cases[] = {
      {"/data", "/home/ann", "/home/acct", "/data/drophaven"},
      {nullptr, "/home/ann", "/home/acct", "/home/ann/.local/share/drophaven"},
      {"", "/home/ann", nullptr, "/home/ann/.local/share/drophaven"},
      {"relative/data", "/home/ann", nullptr, "/home/ann/.local/share/drophaven"},
      {nullptr, "", "/home/acct", "/home/acct/.local/share/drophaven"},
      {nullptr, nullptr, "/home/acct", "/home/acct/.local/share/drophaven"},
      {nullptr, nullptr, nullptr, ""},
      {"relative", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlayerDirectoryFrom(c.xdg, c.home, c.account).string(), c.dir)
        << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

}  // namespace

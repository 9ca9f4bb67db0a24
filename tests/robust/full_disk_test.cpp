// The game on a full disk: a small file system of its own (tmpfs), filled to
// the last byte. Needs the right to mount one (root); skipped elsewhere.
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>

#include "robust_fixture.h"

namespace {

class FullDiskTest : public GameDirTest {
 protected:
  void SetUp() override {
    GameDirTest::SetUp();
    if (geteuid() != 0 || mount("tmpfs", Dir.c_str(), "tmpfs", 0, "size=1m,mode=0755") != 0)
      GTEST_SKIP() << "cannot mount a small file system here";
    Mounted = true;
    for (const char* name : GameFiles)
      std::filesystem::copy_file(std::filesystem::path(DROPHAVEN_GAME_DIR) / name, PathOf(name));
  }
  void TearDown() override {
    if (Mounted) umount2(Dir.c_str(), MNT_DETACH);
    GameDirTest::TearDown();
  }
  // Takes every byte that is left.
  void FillUp() {
    const int fd = open(PathOf("filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    static const char block[4096] = {};
    for (size_t size = sizeof block; size > 0; size /= 2)
      while (write(fd, block, size) == static_cast<ssize_t>(size)) {
      }
    close(fd);
  }
  bool Mounted = false;
};

TEST_F(FullDiskTest, AHelpFileThatDoesNotFitIsNotLeftBehindEmpty) {
  Remove("help.txt");
  FillUp();
  const std::string help = "key space\nreads 1\n" + ClickAt(HelpSpot) + "text help.screen\nkey esc\n" +
                           ClickAt(QuitSpot);
  GameRun run = Run(help);
  EXPECT_EQ(run.ExitCode, 101) << run.Out << run.Err;
  ASSERT_EQ(run.Lines().size(), 2u) << run.Out;
  EXPECT_EQ(run.Lines()[0].rfind("Runtime error 101 at 0004:", 0), 0u) << run.Out;
  EXPECT_EQ(run.Lines()[1], "help.txt: No space left on device");
  EXPECT_FALSE(Exists("help.txt"));
  EXPECT_FALSE(Exists("help.txt.new"));

  // With room again, the next run creates the help text and shows it.
  Remove("filler");
  run = Run(help);
  EXPECT_EQ(run.ExitCode, 0) << run.Out << run.Err;
  std::string row = "No help available!";
  row.resize(80, ' ');
  EXPECT_EQ(TextRow("help.screen", 1), row);
  const std::string created = "No help available!\r\n";
  EXPECT_EQ(Read("help.txt"), Bytes(created.begin(), created.end()));
}

}  // namespace

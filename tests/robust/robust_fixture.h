// Whole runs of drophaven-headless in a scratch copy of the game directory,
// as the player or as an ordinary user without special rights, and what the
// run left behind: exit code, console, screen dumps, files.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "generated/game_files.h"
#include "test_bytes.h"

struct GameRun {
  int ExitCode = -1;
  std::string Out, Err;
  // Lines of standard output, without their line feeds.
  std::vector<std::string> Lines() const;
  // A sanitizer's or valgrind's report on standard error.
  bool SanitizerReport() const;
};

enum class RunAs { Owner, OrdinaryUser };

// A data file the game reads (generated/game_files.h), as the build wrote it.
Bytes GameFile(const std::string& name);

// The user an ordinary-user run becomes when the tests run as root.
inline constexpr uid_t OrdinaryId = 65534;
// Why an ordinary-user run cannot be arranged here, or "" when it can:
// always when not root; as root when the system lets it change user and that
// user can reach the runner (every folder above the build open to it).
std::string WhyNoOrdinaryUserRun();

class GameDirTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Starts again with a fresh directory, for tests that loop over cases.
  void Fresh();

  // Runs the game on the script. An ordinary-user run hands the directory
  // and everything in it to that user first. Extra words before the game
  // (a checker such as valgrind) come from launcher.
  GameRun Run(const std::string& script, RunAs as = RunAs::Owner,
              const std::vector<std::string>& launcher = {});

  std::string PathOf(const std::string& name) const { return Dir + "/" + name; }
  bool Exists(const std::string& name) const;   // links count, even dangling
  Bytes Read(const std::string& name) const;
  void Write(const std::string& name, const Bytes& bytes) const;
  void Remove(const std::string& name) const;

  // The page bytes of a dump (64000 of them), empty when there is none.
  Bytes DumpPage(const std::string& name) const;
  // One row (1..25) of the characters of a text screen file, "" when none.
  std::string TextRow(const std::string& name, int row) const;

  std::string Dir;
};

// Script pieces: one reading each for a move, two for a click.
std::string At(int x, int y);
std::string ClickAt(int x, int y);

// Hit boxes' points that leave the pointer off the button pictures.
struct Spot {
  int X, Y;
};
inline constexpr Spot QuitSpot{310, 10}, HelpSpot{290, 10}, PlaySpot{280, 180},
    SettingsSpot{50, 150}, BackSpot{270, 180}, CreditsSpot{250, 60}, DefaultSpot{90, 190};
inline constexpr Spot ColumnsUpSpot{15, 27}, ColumnsDownSpot{15, 38}, RowsUpSpot{35, 57},
    RowsDownSpot{35, 68}, WinLengthUpSpot{55, 87}, WinLengthDownSpot{55, 98},
    LevelUpSpot{75, 117}, LevelDownSpot{75, 128}, StartsUpSpot{95, 147},
    StartsDownSpot{95, 158};
std::string ClickAt(Spot spot);

inline constexpr const char* SignOffLine = "Thanks for playing Drophaven.";
inline constexpr const char* HelpStatusLine =
    "Use arrow keys to move the help-page. Esc quits to Drophaven.";

// Which folder the Windows program plays in: unzipped anywhere it can write,
// it plays beside itself; installed where it cannot write, in the player's
// own folder, set up with copies of its game files. On Windows' own file
// calls, under Wine, with names outside ASCII.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/desktop/desktop_places.h"
#include "platform/desktop/game_directory.h"

namespace fs = std::filesystem;

namespace {

// The folders a test says cannot be written (as Program Files cannot).
std::set<fs::path> ReadOnly;
bool TestWritable(const fs::path& folder) { return ReadOnly.count(folder) == 0; }

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

class GameDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    Root = fs::temp_directory_path() / (L"drophaven-folders-" + std::to_wstring(GetCurrentProcessId()));
    fs::remove_all(Root);
    // Names outside ASCII all the way, as a player's folders may be.
    Folders.current = Root / L"Arbeitsordner für Anna";
    Folders.installedData = Root / L"Programme" / L"Drophaven";
    Folders.playerDir = Root / L"AppData" / L"Roaming" / L"Drophaven";
    Folders.writable = TestWritable;
    fs::create_directories(Folders.current);
    fs::create_directories(Folders.installedData);
    for (const char* name : InstalledGameFiles) Write(Folders.installedData / name, std::string("installed ") + name);
    ReadOnly.clear();
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(Root, ignored);
  }
  fs::path Choose(std::string* problem = nullptr) {
    fs::path chosen;
    std::string reason;
    EXPECT_TRUE(PrepareGameDirectory(Folders, chosen, reason)) << reason;
    if (problem != nullptr) *problem = reason;
    return chosen;
  }

  fs::path Root;
  GamePlaces Folders;
};

TEST_F(GameDirectory, TheseAreWindowsWays) {
  EXPECT_TRUE(PlaysBesideProgram);
  EXPECT_TRUE(CopiesInstalledFiles);
}

TEST_F(GameDirectory, UnzippedWhereItCanWriteItPlaysBesideItself) {
  EXPECT_EQ(Choose(), Folders.installedData);
  EXPECT_FALSE(fs::exists(Folders.playerDir));
}

TEST_F(GameDirectory, AGameFolderItIsStartedInThatItCanWriteComesFirst) {
  for (const char* name : InstalledGameFiles) Write(Folders.current / name, "own");
  EXPECT_EQ(Choose(), Folders.current);
  // One it cannot write is passed over for the program's own.
  ReadOnly.insert(Folders.current);
  EXPECT_EQ(Choose(), Folders.installedData);
}

TEST_F(GameDirectory, InstalledWhereItCannotWriteItPlaysInThePlayersOwnFolder) {
  ReadOnly.insert(Folders.installedData);
  EXPECT_EQ(Choose(), Folders.playerDir);
  for (const char* name : InstalledGameFiles)
    EXPECT_EQ(Read(Folders.playerDir / name), std::string("installed ") + name) << name;
  // The player's settings are theirs alone; a second start copies nothing
  // over them, nor over the copies it made.
  Write(Folders.playerDir / "data.dph", "settings");
  EXPECT_EQ(Choose(), Folders.playerDir);
  EXPECT_EQ(Read(Folders.playerDir / "data.dph"), "settings");
}

TEST_F(GameDirectory, ANewerInstallReplacesOldCopiesButNotThePlayersChanges) {
  ReadOnly.insert(Folders.installedData);
  Choose();
  const auto now = fs::file_time_type::clock::now();
  fs::last_write_time(Folders.playerDir / "help.txt", now - std::chrono::hours(48));
  Write(Folders.playerDir / "credits.dph", "the player's own credits");
  fs::last_write_time(Folders.playerDir / "credits.dph", now + std::chrono::hours(1));
  // The game is installed again, newer than the copies.
  for (const char* name : InstalledGameFiles) {
    Write(Folders.installedData / name, std::string("newer ") + name);
    fs::last_write_time(Folders.installedData / name, now - std::chrono::hours(1));
  }
  EXPECT_EQ(Choose(), Folders.playerDir);
  EXPECT_EQ(Read(Folders.playerDir / "help.txt"), "newer help.txt");
  EXPECT_EQ(Read(Folders.playerDir / "credits.dph"), "the player's own credits");
  EXPECT_FALSE(fs::exists(Folders.playerDir / "help.txt.new-copy"));
}

TEST_F(GameDirectory, WithoutInstalledGameFilesBesideItItPlaysWhereItWasStarted) {
  fs::remove_all(Folders.installedData);
  fs::create_directories(Folders.installedData);
  ReadOnly.insert(Folders.installedData);
  EXPECT_EQ(Choose(), Folders.current);
}

TEST_F(GameDirectory, APlayersFolderThatCannotBeMadeIsAProblemToReport) {
  ReadOnly.insert(Folders.installedData);
  fs::create_directories(Folders.playerDir.parent_path());
  Write(Folders.playerDir, "a file where the folder would be");
  fs::path chosen;
  std::string problem;
  EXPECT_FALSE(PrepareGameDirectory(Folders, chosen, problem));
  EXPECT_NE(problem.find("cannot create the game directory"), std::string::npos) << problem;
  EXPECT_NE(problem.find("AppData"), std::string::npos) << problem;
}

}  // namespace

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
    Folders.Current = Root / L"Arbeitsordner für Anna";
    Folders.InstalledData = Root / L"Programme" / L"Drophaven";
    Folders.PlayerDir = Root / L"AppData" / L"Roaming" / L"Drophaven";
    Folders.Writable = TestWritable;
    fs::create_directories(Folders.Current);
    fs::create_directories(Folders.InstalledData);
    for (const char* name : InstalledGameFiles) Write(Folders.InstalledData / name, std::string("installed ") + name);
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
  EXPECT_EQ(Choose(), Folders.InstalledData);
  EXPECT_FALSE(fs::exists(Folders.PlayerDir));
}

TEST_F(GameDirectory, AGameFolderItIsStartedInThatItCanWriteComesFirst) {
  for (const char* name : InstalledGameFiles) Write(Folders.Current / name, "own");
  EXPECT_EQ(Choose(), Folders.Current);
  // One it cannot write is passed over for the program's own.
  ReadOnly.insert(Folders.Current);
  EXPECT_EQ(Choose(), Folders.InstalledData);
}

TEST_F(GameDirectory, InstalledWhereItCannotWriteItPlaysInThePlayersOwnFolder) {
  ReadOnly.insert(Folders.InstalledData);
  EXPECT_EQ(Choose(), Folders.PlayerDir);
  for (const char* name : InstalledGameFiles)
    EXPECT_EQ(Read(Folders.PlayerDir / name), std::string("installed ") + name) << name;
  // The player's settings are theirs alone; a second start copies nothing
  // over them, nor over the copies it made.
  Write(Folders.PlayerDir / "data.dph", "settings");
  EXPECT_EQ(Choose(), Folders.PlayerDir);
  EXPECT_EQ(Read(Folders.PlayerDir / "data.dph"), "settings");
}

TEST_F(GameDirectory, ANewerInstallReplacesOldCopiesButNotThePlayersChanges) {
  ReadOnly.insert(Folders.InstalledData);
  Choose();
  const auto now = fs::file_time_type::clock::now();
  fs::last_write_time(Folders.PlayerDir / "help.txt", now - std::chrono::hours(48));
  Write(Folders.PlayerDir / "credits.dph", "the player's own credits");
  fs::last_write_time(Folders.PlayerDir / "credits.dph", now + std::chrono::hours(1));
  // The game is installed again, newer than the copies.
  for (const char* name : InstalledGameFiles) {
    Write(Folders.InstalledData / name, std::string("newer ") + name);
    fs::last_write_time(Folders.InstalledData / name, now - std::chrono::hours(1));
  }
  EXPECT_EQ(Choose(), Folders.PlayerDir);
  EXPECT_EQ(Read(Folders.PlayerDir / "help.txt"), "newer help.txt");
  EXPECT_EQ(Read(Folders.PlayerDir / "credits.dph"), "the player's own credits");
  EXPECT_FALSE(fs::exists(Folders.PlayerDir / "help.txt.new-copy"));
}

TEST_F(GameDirectory, WithoutInstalledGameFilesBesideItItPlaysWhereItWasStarted) {
  fs::remove_all(Folders.InstalledData);
  fs::create_directories(Folders.InstalledData);
  ReadOnly.insert(Folders.InstalledData);
  EXPECT_EQ(Choose(), Folders.Current);
}

TEST_F(GameDirectory, APlayersFolderThatCannotBeMadeIsAProblemToReport) {
  ReadOnly.insert(Folders.InstalledData);
  fs::create_directories(Folders.PlayerDir.parent_path());
  Write(Folders.PlayerDir, "a file where the folder would be");
  fs::path chosen;
  std::string problem;
  EXPECT_FALSE(PrepareGameDirectory(Folders, chosen, problem));
  EXPECT_NE(problem.find("cannot create the game directory"), std::string::npos) << problem;
  EXPECT_NE(problem.find("AppData"), std::string::npos) << problem;
}

}  // namespace

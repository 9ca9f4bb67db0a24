// Which folder the Windows program plays in: unzipped anywhere it can write,
// it plays beside itself; installed where it cannot write, in the player's
// own folder, set up with copies of its game files.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/win32/win32_start.h"

namespace fs = std::filesystem;

namespace {

const char* const GameFiles[] = {"pictures.dph", "Intro.dph", "back1.dph",   "credits.dph",
                                 "palette.dph",  "intro.pal", "credits.pal", "help.txt"};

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
    Folders = {Root / L"Arbeitsordner für Anna", Root / L"Programme" / L"Drophaven",
               Root / L"AppData" / L"Roaming" / L"Drophaven", TestWritable};
    fs::create_directories(Folders.Current);
    fs::create_directories(Folders.Program);
    for (const char* name : GameFiles) Write(Folders.Program / name, std::string("installed ") + name);
    ReadOnly.clear();
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(Root, ignored);
  }
  fs::path Choose(std::string* problem = nullptr) {
    fs::path chosen;
    std::string reason;
    EXPECT_TRUE(ChooseGameDirectory(Folders, chosen, reason)) << reason;
    if (problem != nullptr) *problem = reason;
    return chosen;
  }

  fs::path Root;
  GameFolders Folders;
};

TEST_F(GameDirectory, UnzippedWhereItCanWriteItPlaysBesideItself) {
  EXPECT_EQ(Choose(), Folders.Program);
  EXPECT_FALSE(fs::exists(Folders.Player));
}

TEST_F(GameDirectory, AGameFolderItIsStartedInThatItCanWriteComesFirst) {
  for (const char* name : GameFiles) Write(Folders.Current / name, "own");
  EXPECT_EQ(Choose(), Folders.Current);
  // One it cannot write is passed over for the program's own.
  ReadOnly.insert(Folders.Current);
  EXPECT_EQ(Choose(), Folders.Program);
}

TEST_F(GameDirectory, InstalledWhereItCannotWriteItPlaysInThePlayersOwnFolder) {
  ReadOnly.insert(Folders.Program);
  EXPECT_EQ(Choose(), Folders.Player);
  for (const char* name : GameFiles)
    EXPECT_EQ(Read(Folders.Player / name), std::string("installed ") + name) << name;
  // The player's settings are theirs alone; a second start copies nothing
  // over them, nor over the copies it made.
  Write(Folders.Player / "data.dph", "settings");
  EXPECT_EQ(Choose(), Folders.Player);
  EXPECT_EQ(Read(Folders.Player / "data.dph"), "settings");
}

TEST_F(GameDirectory, ANewerInstallReplacesOldCopiesButNotThePlayersChanges) {
  ReadOnly.insert(Folders.Program);
  Choose();
  const auto now = fs::file_time_type::clock::now();
  fs::last_write_time(Folders.Player / "help.txt", now - std::chrono::hours(48));
  Write(Folders.Player / "credits.dph", "the player's own credits");
  fs::last_write_time(Folders.Player / "credits.dph", now + std::chrono::hours(1));
  // The game is installed again, newer than the copies.
  for (const char* name : GameFiles) {
    Write(Folders.Program / name, std::string("newer ") + name);
    fs::last_write_time(Folders.Program / name, now - std::chrono::hours(1));
  }
  EXPECT_EQ(Choose(), Folders.Player);
  EXPECT_EQ(Read(Folders.Player / "help.txt"), "newer help.txt");
  EXPECT_EQ(Read(Folders.Player / "credits.dph"), "the player's own credits");
  EXPECT_FALSE(fs::exists(Folders.Player / "help.txt.new"));
}

TEST_F(GameDirectory, WithoutGameFilesBesideItItPlaysWhereItWasStarted) {
  fs::remove_all(Folders.Program);
  fs::create_directories(Folders.Program);
  ReadOnly.insert(Folders.Program);
  EXPECT_EQ(Choose(), Folders.Current);
}

TEST_F(GameDirectory, APlayersFolderThatCannotBeMadeIsAProblemToReport) {
  ReadOnly.insert(Folders.Program);
  fs::create_directories(Folders.Player.parent_path());
  Write(Folders.Player, "a file where the folder would be");
  fs::path chosen;
  std::string problem;
  EXPECT_FALSE(ChooseGameDirectory(Folders, chosen, problem));
  EXPECT_NE(problem.find("cannot create the game directory"), std::string::npos) << problem;
  EXPECT_NE(problem.find("AppData"), std::string::npos) << problem;
}

}  // namespace

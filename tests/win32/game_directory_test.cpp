// Which folder the Windows program plays in: unzipped anywhere it can write,
// it plays beside itself; installed where it cannot write, in the player's
// own folder, set up with copies of its game files. On Windows' own file
// calls, under Wine, with names outside ASCII.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdio>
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

// The folders a test says cannot be written (as Program Files cannot).
std::set<fs::path> ReadOnly;
bool TestWritable(const fs::path& folder) { return ReadOnly.count(folder) == 0; }

// Every test's folders, below its own root.
void PlaceFolders(const fs::path& root, GamePlaces& folders) {
  // Names outside ASCII all the way, as a player's folders may be.
  folders.Current = root / L"Arbeitsordner für Anna";
  folders.InstalledData = root / L"Programme" / L"Drophaven";
  folders.PlayerDir = root / L"AppData" / L"Roaming" / L"Drophaven";
}

// ---- copies of the game starting together ----------------------------------
// The race below starts this test program again as each of its games: with
// DROPHAVEN_RACE_ROOT in its environment it sets up the player's folder
// there, as the game would, the moment the event DROPHAVEN_RACE_GO is set,
// and ends with 0 when it may play in that folder. Installed where it
// cannot write; the player's folder is tried for real.
fs::path RaceInstalled;
bool RaceWritable(const fs::path& folder) { return folder != RaceInstalled && DirectoryWritable(folder); }

const bool IsRaceGame = [] {
  wchar_t root[MAX_PATH], go[MAX_PATH];
  if (GetEnvironmentVariableW(L"DROPHAVEN_RACE_ROOT", root, MAX_PATH) == 0 ||
      GetEnvironmentVariableW(L"DROPHAVEN_RACE_GO", go, MAX_PATH) == 0)
    return false;
  GamePlaces folders;
  PlaceFolders(root, folders);
  RaceInstalled = folders.InstalledData;
  folders.Writable = RaceWritable;
  const HANDLE start = OpenEventW(SYNCHRONIZE, FALSE, go);
  if (start == nullptr || WaitForSingleObject(start, 60000) != WAIT_OBJECT_0) ExitProcess(3);
  fs::path chosen;
  std::string problem;
  const bool ready = PrepareGameDirectory(folders, chosen, problem) && chosen == folders.PlayerDir;
  if (!ready) std::fprintf(stderr, "race game: %s\n", problem.c_str());
  ExitProcess(ready ? 0 : 1);
}();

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
    PlaceFolders(Root, Folders);
    Folders.Writable = TestWritable;
    fs::create_directories(Folders.Current);
    fs::create_directories(Folders.InstalledData);
    for (const char* name : GameFiles) Write(Folders.InstalledData / name, std::string("installed ") + name);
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
  for (const char* name : GameFiles) Write(Folders.Current / name, "own");
  EXPECT_EQ(Choose(), Folders.Current);
  // One it cannot write is passed over for the program's own.
  ReadOnly.insert(Folders.Current);
  EXPECT_EQ(Choose(), Folders.InstalledData);
}

TEST_F(GameDirectory, InstalledWhereItCannotWriteItPlaysInThePlayersOwnFolder) {
  ReadOnly.insert(Folders.InstalledData);
  EXPECT_EQ(Choose(), Folders.PlayerDir);
  for (const char* name : GameFiles)
    EXPECT_EQ(Read(Folders.PlayerDir / name), std::string("installed ") + name) << name;
  // The player's settings are theirs alone; a second start copies nothing
  // over them, nor over the copies it made.
  Write(Folders.PlayerDir / "data.dph", "settings");
  EXPECT_EQ(Choose(), Folders.PlayerDir);
  EXPECT_EQ(Read(Folders.PlayerDir / "data.dph"), "settings");
}

// The folder the game could not write holds the player's settings (a game
// folder they played in before, now read-only; or the program's own folder,
// where an unzipped copy kept them until it was moved into Program Files):
// the player's own folder starts from those settings on its first run, and
// keeps its own from then on.
TEST_F(GameDirectory, ThePlayersFolderStartsFromTheSettingsItCouldNotWriteBeside) {
  for (const bool startedInAGameFolder : {true, false}) {
    SCOPED_TRACE(startedInAGameFolder ? "started in a game folder" : "started elsewhere");
    TearDown();
    SetUp();
    ReadOnly.insert(Folders.InstalledData);
    Write(Folders.InstalledData / "data.dph", "the settings beside the program");
    if (startedInAGameFolder) {
      for (const char* name : GameFiles) Write(Folders.Current / name, "own");
      Write(Folders.Current / "data.dph", "the settings where it was started");
      ReadOnly.insert(Folders.Current);
    }
    EXPECT_EQ(Choose(), Folders.PlayerDir);
    EXPECT_EQ(Read(Folders.PlayerDir / "data.dph"), startedInAGameFolder
                                                        ? "the settings where it was started"
                                                        : "the settings beside the program");
    Write(Folders.PlayerDir / "data.dph", "the player's own since");
    EXPECT_EQ(Choose(), Folders.PlayerDir);
    EXPECT_EQ(Read(Folders.PlayerDir / "data.dph"), "the player's own since");
  }
}

TEST_F(GameDirectory, ANewerInstallReplacesOldCopiesButNotThePlayersChanges) {
  ReadOnly.insert(Folders.InstalledData);
  Choose();
  const auto now = fs::file_time_type::clock::now();
  fs::last_write_time(Folders.PlayerDir / "help.txt", now - std::chrono::hours(48));
  Write(Folders.PlayerDir / "credits.dph", "the player's own credits");
  fs::last_write_time(Folders.PlayerDir / "credits.dph", now + std::chrono::hours(1));
  // The game is installed again, newer than the copies.
  for (const char* name : GameFiles) {
    Write(Folders.InstalledData / name, std::string("newer ") + name);
    fs::last_write_time(Folders.InstalledData / name, now - std::chrono::hours(1));
  }
  EXPECT_EQ(Choose(), Folders.PlayerDir);
  EXPECT_EQ(Read(Folders.PlayerDir / "help.txt"), "newer help.txt");
  EXPECT_EQ(Read(Folders.PlayerDir / "credits.dph"), "the player's own credits");
  // Nothing is left beside the copies.
  std::set<fs::path> names;
  for (const auto& entry : fs::directory_iterator(Folders.PlayerDir)) names.insert(entry.path().filename());
  std::set<fs::path> want;
  for (const char* name : GameFiles) want.insert(name);
  EXPECT_EQ(names, want);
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

// Copies of the game started at the same moment where the player's folder is
// still to be made (a first run, or two shortcuts opened at once): every one
// of them starts, and the folder ends with every copy whole and nothing
// beside them. DROPHAVEN_RACE_ROUNDS sets how many pairs are tried.
TEST_F(GameDirectory, CopiesOfTheGameStartingTogetherAllStartAndTheFolderEndsComplete) {
  wchar_t rounds[16] = {};
  const int pairs = GetEnvironmentVariableW(L"DROPHAVEN_RACE_ROUNDS", rounds, 16) != 0 ? _wtoi(rounds) : 20;
  wchar_t program[MAX_PATH];
  ASSERT_NE(GetModuleFileNameW(nullptr, program, MAX_PATH), 0u);
  int failed = 0;
  std::string firstFailure;
  for (int round = 0; round < pairs; ++round) {
    fs::remove_all(Folders.PlayerDir);
    const std::wstring go = L"drophaven-race-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(round);
    const HANDLE start = CreateEventW(nullptr, TRUE, FALSE, go.c_str());
    ASSERT_NE(start, nullptr);
    SetEnvironmentVariableW(L"DROPHAVEN_RACE_ROOT", Root.c_str());
    SetEnvironmentVariableW(L"DROPHAVEN_RACE_GO", go.c_str());
    std::vector<HANDLE> games;
    for (int g = 0; g < 2; ++g) {
      std::wstring line = L"\"" + std::wstring(program) + L"\"";
      STARTUPINFOW startup = {};
      startup.cb = sizeof startup;
      PROCESS_INFORMATION process = {};
      ASSERT_TRUE(CreateProcessW(program, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                 &startup, &process));
      CloseHandle(process.hThread);
      games.push_back(process.hProcess);
    }
    SetEnvironmentVariableW(L"DROPHAVEN_RACE_ROOT", nullptr);
    SetEnvironmentVariableW(L"DROPHAVEN_RACE_GO", nullptr);
    SetEvent(start);
    for (const HANDLE game : games) {
      DWORD code = 99;
      WaitForSingleObject(game, 120000);
      GetExitCodeProcess(game, &code);
      CloseHandle(game);
      if (code != 0) {
        ++failed;
        if (firstFailure.empty()) firstFailure = "round " + std::to_string(round) + ": a game ended with " + std::to_string(code);
      }
    }
    CloseHandle(start);
    std::set<fs::path> names, want;
    for (const char* name : GameFiles) {
      want.insert(name);
      if (Read(Folders.PlayerDir / name) != std::string("installed ") + name && firstFailure.empty())
        firstFailure = "round " + std::to_string(round) + ": " + name + " is missing or wrong";
    }
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(Folders.PlayerDir, ignored))
      names.insert(entry.path().filename());
    if (names != want && firstFailure.empty())
      firstFailure = "round " + std::to_string(round) + ": " + std::to_string(names.size()) +
                     " names in the folder";
  }
  EXPECT_EQ(failed, 0) << firstFailure;
  EXPECT_EQ(firstFailure, "");
}

}  // namespace

// The Windows program's own start, before the window opens: its command line
// and its game directory.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

std::string Utf8FromWide(const wchar_t* text);
std::wstring WideFromUtf8(const std::string& text);

// Reads the options (arguments[0] is the program), answers --help and
// --version on standard output, starts --record, and makes the game
// directory the current directory. Returns -1 when the game is to be played,
// otherwise the exit code to end with: 0 after --help or --version, 2 for a
// command line it cannot read, 1 when no game directory can be had; for the
// last two, problem holds a sentence for the player.
int StartWindowsProgram(const std::vector<std::string>& arguments, std::string& problem);

// Which directory to play in. The current directory when it is a game
// directory (it holds "pictures.dph") that can be written; else the folder
// of the program when it is one; else the player's own folder
// (%APPDATA%\Drophaven), created when missing and given a copy of each of the
// program folder's game files that it lacks or holds in an older version.
// False, with a sentence for the player, when that cannot be set up.
struct GameFolders {
  std::filesystem::path Current, Program, Player;
  // Whether files can be made in a folder (Windows' rights are told best by
  // trying); tests give their own.
  bool (*Writable)(const std::filesystem::path& folder);
};
bool FolderWritable(const std::filesystem::path& folder);
bool ChooseGameDirectory(const GameFolders& folders, std::filesystem::path& chosen,
                         std::string& problem);

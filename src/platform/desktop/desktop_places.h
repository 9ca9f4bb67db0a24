// What the operating system tells the window program: where it is installed,
// where a player's own files go, whether a terminal is watching. The POSIX
// answers are in desktop_places_posix.cpp, Windows' in
// desktop_places_windows.cpp.
#pragma once

#include <filesystem>
#include <string>

// How this system's players expect a game to keep its files. On Windows a
// game unzipped anywhere plays beside its program wherever it can write
// there, and the player's own directory holds copies of the installed files
// (links need rights that players there lack). On POSIX an installed game's
// files stay in the system's folders and the player's directory links them.
#ifdef _WIN32
inline constexpr bool PlaysBesideProgram = true, CopiesInstalledFiles = true;
#else
inline constexpr bool PlaysBesideProgram = false, CopiesInstalledFiles = false;
#endif

// The installed game files: beside this executable (bin/../share/drophaven;
// on Windows its own folder); empty when the executable's place is unknown.
std::filesystem::path InstalledDataDirectory();

// POSIX: $XDG_DATA_HOME/drophaven, or ~/.local/share/drophaven when XDG_DATA_HOME is
// unset, empty or relative (which the XDG rules say to ignore); the home is
// $HOME, or the user database's entry when HOME is unset or empty. Empty when
// neither gives one. The arguments are those three values (null for unset).
std::filesystem::path PlayerDirectoryFrom(const char* xdgDataHome, const char* home,
                                          const char* accountHome);
// The same, from this process's environment and user; on Windows
// %APPDATA%\Drophaven.
std::filesystem::path PlayerDirectory();

// Whether the process may create files in dir.
bool DirectoryWritable(const std::filesystem::path& dir);

// This process's number, unique among the processes running now: the mark of
// the files it makes before it puts them in place.
unsigned long ProcessNumber();

// Whether the program was started from a terminal: one of its standard
// streams is one. Started from a desktop menu, none is. On Windows: whether
// its lines are seen, in the console it was started from or in a file.
bool StartedFromTerminal();

// A path in UTF-8, on every system (a Windows path may hold characters its
// code page has not).
std::string PathText(const std::filesystem::path& path);

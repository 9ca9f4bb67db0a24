// What the operating system tells the window program: where it is installed,
// where a player's own files go, whether a terminal is watching. The POSIX
// answers are in desktop_places_posix.cpp; another system gives its own.
#pragma once

#include <filesystem>
#include <string>

// The installed game files beside this executable (bin/../share/drophaven);
// empty when the executable's place is unknown.
std::filesystem::path InstalledDataDirectory();

// $XDG_DATA_HOME/drophaven, or ~/.local/share/drophaven when XDG_DATA_HOME is
// unset, empty or relative (which the XDG rules say to ignore); the home is
// $HOME, or the user database's entry when HOME is unset or empty. Empty when
// neither gives one. The arguments are those three values (null for unset).
std::filesystem::path PlayerDirectoryFrom(const char* xdgDataHome, const char* home,
                                          const char* accountHome);
// The same, from this process's environment and user.
std::filesystem::path PlayerDirectory();

// Whether the process may create files in dir.
bool DirectoryWritable(const std::filesystem::path& dir);

// Whether the program was started from a terminal: one of its standard
// streams is one. Started from a desktop menu, none is.
bool StartedFromTerminal();

// Which directory the window program plays in. The game reads and writes
// everything in its current directory; an installed game gives every player
// one of their own, which sees the installed pictures through links.
#pragma once

#include <filesystem>
#include <string>

#include "generated/game_files.h"   // the files a game directory holds
#include "platform/desktop/desktop_places.h"

struct GamePlaces {
  std::filesystem::path Current;        // where the program was started
  std::filesystem::path InstalledData;  // the installed game files, or empty
  std::filesystem::path PlayerDir;      // the player's own game directory, or empty
  // This system's ways (desktop_places.h); tests try both.
  bool PlayBesideProgram = PlaysBesideProgram;
  bool CopyInstalledFiles = CopiesInstalledFiles;
  // Whether the process may create files in a directory; tests give their own.
  bool (*Writable)(const std::filesystem::path& dir) = DirectoryWritable;
};

// A game directory is one that holds the sprite sheet.
bool IsGameDirectory(const std::filesystem::path& dir);

// The directory to play in: the current one when it is a game directory or
// when there is no installed game to set one up from; otherwise the player's
// own, created when missing, with a link to each installed file that the
// player has not replaced by a file of their own (links that point elsewhere,
// say to an older install, are pointed at this one). False, with a sentence
// for the player in error, when the player's directory cannot be set up or
// written.
//
// Where a game plays beside its program, a current game directory it cannot
// write is passed over, and so it plays in the installed one when it can
// write that (a game unzipped anywhere); only then in the player's own, which
// holds copies of the installed files where they are copied: each made when
// the player's directory has none or one older than the installed file (a
// new version brings new pictures), so a file the player changed since stays.
// On its first run there it also takes the settings file of the folder it
// passed over (the game directory it was started in, or else the installed
// one), where the player's settings were until then.
bool PrepareGameDirectory(const GamePlaces& places, std::filesystem::path& chosen,
                          std::string& error);

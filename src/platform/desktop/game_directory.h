// Which directory the window program plays in. The game reads and writes
// everything in its current directory; an installed game gives every player
// one of their own, which sees the installed pictures through links.
#pragma once

#include <filesystem>
#include <string>

// The installed files a game directory needs ("data.dph" is the player's own).
inline constexpr const char* InstalledGameFiles[] = {
    "pictures.dph", "Intro.dph", "back1.dph", "credits.dph",
    "palette.dph",  "intro.pal", "credits.pal", "help.txt"};

struct GamePlaces {
  std::filesystem::path current;        // where the program was started
  std::filesystem::path installedData;  // the installed game files, or empty
  std::filesystem::path playerDir;      // the player's own game directory, or empty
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
bool PrepareGameDirectory(const GamePlaces& places, std::filesystem::path& chosen,
                          std::string& error);

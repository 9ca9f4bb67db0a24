#include "platform/desktop/game_directory.h"

#include "platform/desktop/desktop_places.h"

namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& path) { return path.string(); }

// Makes link point at target, replacing a link that points elsewhere in one
// step, so that a second copy of the game starting at the same moment never
// finds the file missing.
bool LinkTo(const fs::path& target, const fs::path& link, std::string& error) {
  std::error_code failure;
  const fs::file_status status = fs::symlink_status(link, failure);
  if (fs::is_symlink(status)) {
    if (fs::read_symlink(link, failure) == target && !failure) return true;
  } else if (fs::exists(status)) {
    return true;   // the player's own file of that name
  }
  fs::path fresh = link;
  fresh += ".new-link";
  fs::remove(fresh, failure);
  fs::create_symlink(target, fresh, failure);
  if (!failure) fs::rename(fresh, link, failure);
  if (failure) {
    fs::remove(fresh, failure);
    error = "cannot link " + Quoted(link) + " to the installed " + Quoted(target) + ": " +
            failure.message();
    return false;
  }
  return true;
}

}  // namespace

bool IsGameDirectory(const fs::path& dir) {
  std::error_code failure;
  return fs::exists(dir / "pictures.dph", failure);
}

bool PrepareGameDirectory(const GamePlaces& places, fs::path& chosen, std::string& error) {
  chosen = places.current;
  if (IsGameDirectory(places.current)) return true;
  if (places.installedData.empty() || !IsGameDirectory(places.installedData)) return true;
  if (places.playerDir.empty()) {
    error = "cannot find your home directory for the game's own directory (HOME is not set)";
    return false;
  }
  std::error_code failure;
  fs::create_directories(places.playerDir, failure);
  if (failure || !fs::is_directory(places.playerDir, failure)) {
    error = "cannot create the game directory " + Quoted(places.playerDir) + ": " +
            (failure ? failure.message() : "it is not a directory");
    return false;
  }
  for (const char* name : InstalledGameFiles) {
    if (!LinkTo(places.installedData / name, places.playerDir / name, error)) return false;
  }
  if (!DirectoryWritable(places.playerDir)) {
    error = "cannot write in the game directory " + Quoted(places.playerDir) +
            ", where the settings are kept";
    return false;
  }
  chosen = places.playerDir;
  return true;
}

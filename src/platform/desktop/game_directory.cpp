#include "platform/desktop/game_directory.h"

#include "platform/desktop/desktop_places.h"

namespace fs = std::filesystem;

namespace {

// A name beside name for a file made before it is put in place there, this
// process's own: copies of the game starting at the same moment never take
// or remove each other's.
fs::path OwnNameBeside(const fs::path& name, const char* kind) {
  static unsigned made = 0;
  fs::path own = name;
  own += std::string(".") + kind + "-" + std::to_string(ProcessNumber()) + "-" + std::to_string(++made);
  return own;
}

bool LinksTo(const fs::path& link, const fs::path& target) {
  std::error_code failure;
  return fs::is_symlink(fs::symlink_status(link, failure)) &&
         fs::read_symlink(link, failure) == target && !failure;
}

// Makes link point at target, replacing a link that points elsewhere in one
// step, so that a second copy of the game starting at the same moment never
// finds the file missing.
bool LinkTo(const fs::path& target, const fs::path& link, std::string& error) {
  std::error_code failure, ignored;
  const fs::file_status status = fs::symlink_status(link, failure);
  if (LinksTo(link, target)) return true;
  if (!fs::is_symlink(status) && fs::exists(status)) return true;   // the player's own file
  const fs::path fresh = OwnNameBeside(link, "new-link");
  fs::remove(fresh, ignored);   // left by a killed game that had this number
  fs::create_symlink(target, fresh, failure);
  if (!failure) fs::rename(fresh, link, failure);
  if (!failure) return true;
  fs::remove(fresh, ignored);
  // Another copy of the game starting at the same moment may have made it.
  if (LinksTo(link, target)) return true;
  error = "cannot link " + PathText(link) + " to the installed " + PathText(target) + ": " +
          failure.message();
  return false;
}

// Makes copy a copy of target unless it is one already or newer than it (the
// player's own change). Written under another name and renamed into place,
// so that a second copy of the game starting at the same moment never finds
// a file half written.
bool CopyTo(const fs::path& target, const fs::path& copy, std::string& error) {
  std::error_code failure, ignored;
  const fs::file_time_type installed = fs::last_write_time(target, failure);
  if (failure) return true;   // nothing of that name installed
  const fs::file_time_type copied = fs::last_write_time(copy, failure);
  if (!failure && copied >= installed) return true;
  const fs::path fresh = OwnNameBeside(copy, "new-copy");
  fs::copy_file(target, fresh, fs::copy_options::overwrite_existing, failure);
  if (!failure) fs::rename(fresh, copy, failure);
  if (!failure) return true;
  fs::remove(fresh, ignored);
  // Another copy of the game starting at the same moment may have made it
  // (and hold it open, which Windows lets nobody replace meanwhile).
  std::error_code again;
  const fs::file_time_type made = fs::last_write_time(copy, again);
  if (!again && made >= installed) return true;
  error = "cannot copy the installed " + PathText(target) + " to " + PathText(copy) + ": " +
          failure.message();
  return false;
}

// Gives the player's directory the settings file from where the game
// played before, when it has none of its own yet (its first run). Made
// under a name of its own and then given the name only if that is still
// free, so that a second copy of the game starting at the same moment never
// finds half a file, nor loses the settings the first one saved. Without
// them the game starts on the defaults, as it would anyway.
void TakeSettingsFrom(const fs::path& folder, const fs::path& player) {
  const fs::path from = folder / "data.dph", own = player / "data.dph";
  std::error_code failure, ignored;
  if (fs::exists(fs::symlink_status(own, ignored)) || !fs::is_regular_file(from, ignored)) return;
  const fs::path fresh = OwnNameBeside(own, "new-copy");
  fs::copy_file(from, fresh, fs::copy_options::overwrite_existing, failure);
  if (!failure) fs::create_hard_link(fresh, own, failure);
  // A file system without hard links: a copy that refuses to replace.
  if (failure && !fs::exists(fs::symlink_status(own, ignored)))
    fs::copy_file(fresh, own, fs::copy_options::none, ignored);
  fs::remove(fresh, ignored);
}

// Why dir could not be made, in words for the player: the system's, unless
// a link on the way points at nothing, where the system would only say that
// the name exists.
std::string WhyNoDirectory(const fs::path& dir, const std::error_code& failure) {
  for (fs::path part = dir; !part.empty(); part = part.parent_path()) {
    std::error_code ignored;
    if (fs::is_symlink(fs::symlink_status(part, ignored)) && !fs::exists(part, ignored))
      return PathText(part) + " is a link to nothing (" + PathText(fs::read_symlink(part, ignored)) + ")";
    if (part == part.parent_path()) break;
  }
  return failure ? failure.message() : "it is not a directory";
}

}  // namespace

bool IsGameDirectory(const fs::path& dir) {
  std::error_code failure;
  return fs::exists(dir / "pictures.dph", failure);
}

bool PrepareGameDirectory(const GamePlaces& places, fs::path& chosen, std::string& error) {
  chosen = places.Current;
  if (IsGameDirectory(places.Current) &&
      (!places.PlayBesideProgram || places.Writable(places.Current)))
    return true;
  if (places.InstalledData.empty() || !IsGameDirectory(places.InstalledData)) return true;
  if (places.PlayBesideProgram && places.Writable(places.InstalledData)) {
    chosen = places.InstalledData;
    return true;
  }
  if (places.PlayerDir.empty()) {
    error = "cannot find your home directory for the game's own directory (HOME is not set)";
    return false;
  }
  std::error_code failure;
  fs::create_directories(places.PlayerDir, failure);
  if (failure || !fs::is_directory(places.PlayerDir, failure)) {
    error = "cannot create the game directory " + PathText(places.PlayerDir) + ": " +
            WhyNoDirectory(places.PlayerDir, failure);
    return false;
  }
  if (!places.Writable(places.PlayerDir)) {
    error = "cannot write in the game directory " + PathText(places.PlayerDir) +
            ", where the settings are kept";
    return false;
  }
  // Every installed file; "data.dph" is the player's own.
  for (const char* name : GameFiles) {
    const fs::path installed = places.InstalledData / name, own = places.PlayerDir / name;
    if (!(places.CopyInstalledFiles ? CopyTo(installed, own, error) : LinkTo(installed, own, error)))
      return false;
  }
  // The folder passed over for one it cannot write may hold the player's
  // settings: the game directory it was started in, or else its own.
  if (places.PlayBesideProgram)
    TakeSettingsFrom(IsGameDirectory(places.Current) ? places.Current : places.InstalledData,
                     places.PlayerDir);
  chosen = places.PlayerDir;
  return true;
}

/*
 * Finds the installed files from the running executable and the player's directory from the
 * environment, and asks the system about write access and terminals. A place that cannot be found
 * comes back as an empty path, which callers must check for.
 */
#include "platform/desktop/desktop_places.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace fs = std::filesystem;

fs::path InstalledDataDirectory() {
  std::error_code failure;
  const fs::path program = fs::read_symlink("/proc/self/exe", failure);
  if (failure || program.empty()) return {};
  // The .. parts are folded as text, without asking the disk: /usr/bin joined with
  // ../share/drophaven becomes /usr/share/drophaven.
  return (program.parent_path() / DROPHAVEN_DATA_FROM_BIN).lexically_normal();
}

fs::path PlayerDirectoryFrom(const char* xdgDataHome, const char* home, const char* accountHome) {
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return fs::path(xdgDataHome) / "drophaven";
  const char* base = home != nullptr && home[0] != '\0' ? home : accountHome;
  if (base == nullptr || base[0] == '\0') return {};
  return fs::path(base) / ".local" / "share" / "drophaven";
}

fs::path PlayerDirectory() {
  const char* home = std::getenv("HOME");
  const char* accountHome = nullptr;
  if (home == nullptr || home[0] == '\0') {
    // Asked only when HOME gives nothing. The entry is in storage that a later lookup may
    // overwrite, so pw_dir is used at once.
    const passwd* account = getpwuid(getuid());
    if (account != nullptr) accountHome = account->pw_dir;
  }
  return PlayerDirectoryFrom(std::getenv("XDG_DATA_HOME"), home, accountHome);
}

bool DirectoryWritable(const fs::path& dir) { return access(dir.c_str(), W_OK | X_OK) == 0; }

unsigned long ProcessNumber() { return static_cast<unsigned long>(getpid()); }

bool StartedFromTerminal() {
  return isatty(STDIN_FILENO) || isatty(STDOUT_FILENO) || isatty(STDERR_FILENO);
}

std::string PathText(const fs::path& path) { return path.string(); }

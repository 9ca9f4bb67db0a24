#include "platform/desktop/desktop_places.h"

#include <windows.h>

#include <shlobj.h>

#include <string>

namespace fs = std::filesystem;

namespace {

bool Usable(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

fs::path InstalledDataDirectory() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), DWORD(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      return fs::path(name).parent_path();
    }
    name.resize(name.size() * 2);
  }
}

fs::path PlayerDirectory() {
  wchar_t* folder = nullptr;
  fs::path player;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &folder) == S_OK)
    player = fs::path(folder) / L"Drophaven";
  CoTaskMemFree(folder);
  return player;
}

unsigned long ProcessNumber() { return GetCurrentProcessId(); }

// Windows' rights are told best by trying, each copy of the game with a file
// of its own: copies starting together must not find each other's.
bool DirectoryWritable(const fs::path& dir) {
  static unsigned tries = 0;
  for (int attempt = 0; attempt < 8; ++attempt) {
    const fs::path probe = dir / (L"drophaven-write-test-" + std::to_wstring(ProcessNumber()) +
                                  L"-" + std::to_wstring(++tries) + L".tmp");
    const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      return true;
    }
    // Left by a copy that was killed while it held that number: another name.
    if (GetLastError() != ERROR_FILE_EXISTS) return false;
  }
  return false;
}

// A window program started from a console is attached to it (see the
// Windows program's start); one whose lines go to a file is seen too.
bool StartedFromTerminal() {
  return Usable(GetStdHandle(STD_OUTPUT_HANDLE)) || Usable(GetStdHandle(STD_ERROR_HANDLE));
}

std::string PathText(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

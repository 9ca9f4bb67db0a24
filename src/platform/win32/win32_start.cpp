/*
 * The command line is read first, then a game directory is chosen and entered, and last the
 * session record is started. ChooseGameDirectory tries the current folder, the program's folder
 * and the player's folder in that order, copying game files into the last one when it is needed.
 * Failures in these steps travel back as a false result with a sentence in problem, which
 * StartWindowsProgram turns into an exit code. Paths stay wide inside and become UTF-8 for
 * messages and for the recorder.
 */
#include "platform/win32/win32_start.h"

#include <windows.h>

#include <shlobj.h>

#include <cstdio>
#include <cstring>

#include "platform/sdl/session_record.h"

namespace fs = std::filesystem;

namespace {

// The game files a game directory is set up with; "data.dph" is the
// player's own.
constexpr const char* GameFiles[] = {"pictures.dph", "Intro.dph", "back1.dph",   "credits.dph",
                                     "palette.dph",  "intro.pal", "credits.pal", "help.txt"};

const char Usage[] =
    "Usage: drophaven [--record FILE]\n"
    "Drophaven: N in a row against the computer, played with the mouse.\n"
    "\n"
    "  --record FILE  write this session down as a script for drophaven-headless\n"
    "  --version      print the version and exit\n"
    "  --help         print this help and exit\n"
    "\n"
    "Started in a game directory (one holding pictures.dph) that it can write, the\n"
    "game plays there; else in its own folder, when it can write that; else in\n"
    "%APPDATA%\\Drophaven, which it sets up from its own folder.\n";

// An empty path is refused first, because joined to the file name it would be looked up in the
// current directory. The error_code form makes a failed lookup answer false instead of throwing.
bool IsGameDirectory(const fs::path& dir) {
  std::error_code failure;
  return !dir.empty() && fs::is_regular_file(dir / "pictures.dph", failure);
}

std::string Shown(const fs::path& path) { return Utf8FromWide(path.c_str()); }

std::string Reason(const std::error_code& failure) {
  // The system's words in the player's language, as Windows gives them.
  wchar_t* text = nullptr;
  // Windows allocates the buffer, which LocalFree must release below. Inserts are ignored because
  // no arguments are passed for placeholders such as %1.
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                     FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, DWORD(failure.value()), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string reason = text != nullptr ? Utf8FromWide(text) : failure.message();
  if (text != nullptr) LocalFree(text);
  // System messages end in a full stop and a line break; without them the text fits inside a
  // longer sentence: "Access is denied.\r\n" becomes "Access is denied".
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
    reason.pop_back();
  return reason;
}

// A copy of the program folder's file, made when the player's folder has
// none or an older one (a new version of the game brings new pictures); a
// file the player changed since keeps their changes. Written under another
// name and renamed into place, so that a copy of the game starting at the
// same moment never finds a half-written file.
bool CopyGameFile(const fs::path& from, const fs::path& to, std::string& problem) {
  std::error_code failure;
  // A file the program folder lacks is skipped and counts as success.
  if (!fs::exists(from, failure)) return true;
  // CopyFileW keeps the source's write time, so a finished copy compares equal here and is not
  // copied again at the next start.
  if (fs::exists(to, failure) && fs::last_write_time(to, failure) >= fs::last_write_time(from, failure) &&
      !failure)
    return true;
  fs::path fresh = to;
  // The temporary name lies in the same folder, so the move is a rename within one volume.
  fresh += L".new";
  if (CopyFileW(from.c_str(), fresh.c_str(), FALSE) &&
      MoveFileExW(fresh.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  // The error is taken before DeleteFileW, which may replace the thread's last error.
  const std::error_code error(int(GetLastError()), std::system_category());
  DeleteFileW(fresh.c_str());
  problem = "cannot copy " + Shown(from) + " to " + Shown(to) + ": " + Reason(error);
  return false;
}

fs::path ProgramFolder() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), DWORD(name.size()));
    if (length == 0) return {};
    // A name that does not fit is cut and the full buffer size returned, so a length below the
    // size means the whole name arrived. Otherwise the buffer doubles, from 260 to 520 and on.
    if (length < name.size()) {
      name.resize(length);
      return fs::path(name).parent_path();
    }
    name.resize(name.size() * 2);
  }
}

// Gives an empty path when Windows cannot name the folder, which ChooseGameDirectory reports. The
// returned string must be freed whether or not the call succeeded; freeing null does nothing.
fs::path PlayerFolder() {
  wchar_t* folder = nullptr;
  fs::path player;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &folder) == S_OK)
    player = fs::path(folder) / L"Drophaven";
  CoTaskMemFree(folder);
  return player;
}

// The record file, taken from where the program started: the game
// directory may be another one.
bool RecordPath(const char* value, fs::path& path, std::string& problem) {
  if (value == nullptr || value[0] == '\0') {
    problem = "--record needs a file name";
    return false;
  }
  std::error_code failure;
  // Made absolute now, because StartWindowsProgram may change the current directory before
  // recording starts.
  path = fs::absolute(fs::path(WideFromUtf8(value)), failure);
  if (failure) {
    problem = std::string("--record ") + value + ": " + Reason(failure);
    return false;
  }
  return true;
}

}  // namespace

bool FolderWritable(const fs::path& dir) {
  const fs::path probe = dir / L"drophaven-write-test.tmp";
  // CREATE_NEW keeps an existing file from being overwritten, and delete-on-close removes the
  // probe as soon as its handle is closed.
  const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

std::string Utf8FromWide(const wchar_t* text) {
  // Length -1 means the text ends at its zero, which is counted too: "abc" gives 4. So 1 is empty
  // text and 0 a failure, and both return an empty string.
  const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1) return {};
  std::string out(size_t(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), length, nullptr, nullptr);
  out.resize(size_t(length - 1));
  return out;
}

std::wstring WideFromUtf8(const std::string& text) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  if (length <= 1) return {};
  std::wstring out(size_t(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), length);
  out.resize(size_t(length - 1));
  return out;
}

bool ChooseGameDirectory(const GameFolders& folders, fs::path& chosen, std::string& problem) {
  // Set first, so the early return below that has nothing to set up from leaves the player in the
  // current directory, writable or not.
  chosen = folders.Current;
  if (IsGameDirectory(folders.Current) && folders.Writable(folders.Current)) return true;
  if (!IsGameDirectory(folders.Program)) return true;   // nothing to set one up from
  if (folders.Writable(folders.Program)) {
    chosen = folders.Program;
    return true;
  }
  if (folders.Player.empty()) {
    problem = "cannot find the folder for your own files (%APPDATA%)";
    return false;
  }
  std::error_code failure;
  fs::create_directories(folders.Player, failure);
  if (failure || !fs::is_directory(folders.Player, failure)) {
    problem = "cannot create the game directory " + Shown(folders.Player) + ": " +
              (failure ? Reason(failure) : "it is not a folder");
    return false;
  }
  // Stops at the first file that fails, with problem already filled in by CopyGameFile; files
  // copied before it stay.
  for (const char* name : GameFiles)
    if (!CopyGameFile(folders.Program / name, folders.Player / name, problem)) return false;
  // Tested even after the copying, since files that are all up to date cause no write.
  if (!folders.Writable(folders.Player)) {
    problem = "cannot write in the game directory " + Shown(folders.Player) +
              ", where the settings are kept";
    return false;
  }
  chosen = folders.Player;
  return true;
}

int StartWindowsProgram(const std::vector<std::string>& arguments, std::string& problem) {
  fs::path record;
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "--version") {
      std::fputs(argument == "--help" ? Usage : "drophaven " DROPHAVEN_VERSION "\n", stdout);
      return 0;
    }
    const char* value = nullptr;
    if (argument == "--record") {
      // The next argument is consumed as the file name. When there is none, the empty string makes
      // RecordPath refuse the option.
      value = i + 1 < arguments.size() ? arguments[++i].c_str() : "";
    } else if (argument.rfind("--record=", 0) == 0) {
      // Skips the 9 characters of "--record=", so "--record=a.txt" gives "a.txt".
      value = argument.c_str() + 9;
    } else {
      // An empty argument is fine here: argument[0] is then the terminating zero, and it is
      // reported as unexpected.
      problem = (argument[0] == '-' ? "unknown option " : "unexpected argument ") + argument +
                " (drophaven --help lists the options)";
      return 2;
    }
    // Each --record replaces the path before it, so the last one counts.
    if (!RecordPath(value, record, problem)) return 2;
  }

  std::error_code failure;
  // If the current directory cannot be read its path is empty, and IsGameDirectory turns it down.
  GameFolders folders{fs::current_path(failure), ProgramFolder(), PlayerFolder(), FolderWritable};
  fs::path chosen;
  if (!ChooseGameDirectory(folders, chosen, problem)) return 1;
  if (chosen != folders.Current && !SetCurrentDirectoryW(chosen.c_str())) {
    problem = "cannot enter the game directory " + Shown(chosen);
    return 1;
  }
  // Recorded from the game directory, whose settings the record names.
  if (!record.empty() && !RecordSessionTo(Utf8FromWide(record.c_str()).c_str())) return 1;
  return -1;
}

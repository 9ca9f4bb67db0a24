/*
 * Turns the command line into a DesktopOptions and builds the texts for --help and --version.
 * ParseDesktopOptions walks the arguments once and hands the value of --record to SetRecordPath,
 * which makes it absolute against the directory current at that moment, so parsing has to come
 * before the program moves to its game directory. Nothing is printed here: a refusal returns false
 * with its reason in error.
 */
#include "platform/desktop/desktop_options.h"

#include "platform/desktop/desktop_places.h"

#include <cstring>
#include <filesystem>

DesktopOptions ProgramOptions;

namespace {

constexpr const char* RecordOption = "--record";

bool SetRecordPath(const char* value, DesktopOptions& options, std::string& error) {
  if (value == nullptr || value[0] == '\0') {
    error = "--record needs a file name";
    return false;
  }
  // The command line is UTF-8 on every system (the Windows program makes it
  // so); so is the path kept.
  const std::u8string name(value, value + std::strlen(value));
  // The error_code form hands a failure back instead of throwing it, so it can become the one-line
  // reason.
  std::error_code failure;
  const std::filesystem::path path = std::filesystem::absolute(name, failure);
  if (failure) {
    error = std::string("--record ") + value + ": " + failure.message();
    return false;
  }
  options.RecordPath = PathText(path);
  return true;
}

}  // namespace

// Clears options first and stops at the first argument it refuses, so after false options may
// still hold what earlier arguments set. The help and version flags do not end the loop: "--help
// --foo" is refused. Of several --record the last wins.
bool ParseDesktopOptions(int argc, const char* const* argv, DesktopOptions& options,
                         std::string& error) {
  options = DesktopOptions{};
  const size_t recordLength = std::strlen(RecordOption);
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
      options.ShowHelp = true;
    } else if (std::strcmp(argument, "--version") == 0 || std::strcmp(argument, "-v") == 0) {
      options.ShowVersion = true;
    } else if (std::strcmp(argument, RecordOption) == 0) {
      // The next argument is the name whatever it looks like: "--record --help" records to a file
      // called --help. With none left, the null is refused.
      if (!SetRecordPath(i + 1 < argc ? argv[++i] : nullptr, options, error)) return false;
    } else if (std::strncmp(argument, RecordOption, recordLength) == 0 &&
               argument[recordLength] == '=') {
      // recordLength is 8, so in "--record=a.txt" the name starts at index 9.
      if (!SetRecordPath(argument + recordLength + 1, options, error)) return false;
    } else {
      error = std::string(argument[0] == '-' ? "unknown option " : "unexpected argument ") +
              argument;
      return false;
    }
  }
  return true;
}

std::string DesktopUsage() {
  return "Usage: drophaven [--record FILE]\n"
         "Drophaven: N in a row against the computer, played with the mouse.\n"
         "\n"
         "  --record FILE  write this session down as a script for drophaven-headless\n"
         "  -v, --version  print the version and exit\n"
         "  -h, --help     print this help and exit\n"
         "\n"
#ifdef _WIN32
         "Started in a game directory (one holding pictures.dph) that it can write, the\n"
         "game plays there; otherwise in its own folder when it can write there, and else\n"
         "in %APPDATA%\\Drophaven, which it sets up from its own folder. It keeps its\n"
         "settings, data.dph, where it plays.\n";
#else
         "Started in a game directory (one holding pictures.dph) the game plays there.\n"
         "Anywhere else it plays in $XDG_DATA_HOME/drophaven (by default\n"
         "~/.local/share/drophaven), which it sets up from the installed game. It keeps\n"
         "its settings, data.dph, where it plays.\n";
#endif
}

std::string DesktopVersionLine() { return std::string("drophaven ") + DROPHAVEN_VERSION + "\n"; }

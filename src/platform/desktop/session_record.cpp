/*
 * Records a window session as a script file. RecordSessionTo first refuses names that stand for
 * the game's own files, then starts the output file, writes a header comment holding the settings
 * bytes, and hands the recorder two callbacks. From then on WriteToFile passes text on to the
 * output file, and EndRecord finishes it and tells of a failure. The path and the report function
 * stay in file-level variables because EndRecord takes no arguments.
 */
#include "platform/desktop/session_record.h"

#include <cctype>
#include <cstdio>

#include "files/output_file.h"
#include "platform/desktop/desktop_places.h"
#include "platform/desktop/game_directory.h"
#include "platform/machine/recorder.h"

namespace fs = std::filesystem;

namespace {

std::string RecordPath;
void (*Report)(const char* text) = nullptr;

void WriteToFile(const char* text, size_t length) { WriteOutputFile(text, length); }

bool EndRecord() {
  const int error = FinishOutputFile();
  if (error == 0) return true;
  const std::string line =
      "the session could not be written to " + RecordPath + ": " + OutputFileReason(error);
  // The text belongs to a local string, so Report must be done with the pointer when it returns.
  Report(line.c_str());
  return false;
}

// The settings the session starts from, so a replay can begin the same way.
std::string SettingsComment() {
  // The name is relative, so the game directory must already be the current one.
  std::FILE* settings = std::fopen("data.dph", "rb");
  if (settings == nullptr) return "# data.dph at start: none\n";
  std::string line = "# data.dph at start:";
  unsigned char bytes[64];
  const size_t got = std::fread(bytes, 1, sizeof bytes, settings);
  std::fclose(settings);
  char hex[4];
  for (size_t i = 0; i < got; ++i) {
    std::snprintf(hex, sizeof hex, " %02X", bytes[i]);
    line += hex;
  }
  // Fewer than 64 bytes read means the line shows the whole file; a full buffer ends in "...".
  return line + (got == sizeof bytes ? " ...\n" : "\n");
}

// Windows tells names apart regardless of case.
bool SameName(const fs::path& a, const char* b) {
#ifdef _WIN32
  const std::string x = PathText(a);
  const std::string y = b;
  // Equal lengths let the loop index both strings with one counter.
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(x[i])) != std::tolower(static_cast<unsigned char>(y[i])))
      return false;
  return true;
#else
  return a == b;
#endif
}

// The game's file that path is, by the file it stands for or, for a name
// not there yet, by its place and name; nullptr for none.
const char* GameFileAt(const std::string& path, const fs::path& installed) {
  static constexpr const char* Settings = "data.dph";
  // Going through u8string makes the path read the bytes as UTF-8 on every system, not in Windows'
  // ANSI code page.
  const fs::path name(std::u8string(path.begin(), path.end()));
  const bool inGameDirectory = NamesSameFile(PathText(name.parent_path()).c_str(), ".");
  auto check = [&](const char* file) {
    return NamesSameFile(path.c_str(), file) || (inGameDirectory && SameName(name.filename(), file)) ||
           (!installed.empty() && NamesSameFile(path.c_str(), PathText(installed / file).c_str()));
  };
  if (check(Settings)) return Settings;
  for (const char* file : GameFiles)
    if (check(file)) return file;
  return nullptr;
}

}  // namespace

int RecordSessionTo(const std::string& path, const fs::path& installed,
                    void (*report)(const char* text), std::string& problem) {
  if (const char* file = GameFileAt(path, installed)) {
    problem = "--record " + path + ": that is the game's own " + file +
              ", which a record would destroy";
    return 2;
  }
  if (const int error = StartOutputFile(path.c_str()); error != 0) {
    if (error == NotAPlainFile) {
      problem = "--record " + path + ": not a plain file; a session is recorded only into a file";
      return 2;
    }
    problem = "cannot write the session to " + path + ": " + OutputFileReason(error);
    return 1;
  }
  // Both are set before StartRecording, since EndRecord reads them; report must not be null, as it
  // is called unchecked.
  RecordPath = path;
  Report = report;
  const std::string header =
      "# A Drophaven session recorded in the window; play it again with\n"
      "# drophaven-headless in a copy of the game directory holding the same data.dph.\n" +
      SettingsComment();
  // Written before recording starts, so the header stands above the first recorded input.
  WriteOutputFile(header.data(), header.size());
  StartRecording(WriteToFile, EndRecord);
  return -1;
}

#include "platform/desktop/session_record.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/machine/recorder.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// The path is UTF-8; Windows opens it by its UTF-16 name.
std::FILE* CreateRecordFile(const char* path) {
#ifdef _WIN32
  wchar_t wide[MAX_PATH * 4];
  if (MultiByteToWideChar(CP_UTF8, 0, path, -1, wide, MAX_PATH * 4) == 0) return nullptr;
  return _wfopen(wide, L"wb");
#else
  return std::fopen(path, "w");
#endif
}

std::FILE* RecordFile = nullptr;

void WriteToFile(const char* text, size_t length) {
  std::fwrite(text, 1, length, RecordFile);
  std::fflush(RecordFile);
}

// The settings the session starts from, so a replay can begin the same way.
std::string SettingsComment() {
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
  return line + (got == sizeof bytes ? " ...\n" : "\n");
}

}  // namespace

bool RecordSessionTo(const char* path) {
  RecordFile = CreateRecordFile(path);
  if (RecordFile == nullptr) {
    std::fprintf(stderr, "drophaven: cannot write %s: %s\n", path, std::strerror(errno));
    return false;
  }
  const std::string header =
      "# A Drophaven session recorded in the window; play it again with\n"
      "# drophaven-headless in a copy of the game directory holding the same data.dph.\n" +
      SettingsComment();
  WriteToFile(header.data(), header.size());
  StartRecording(WriteToFile);
  return true;
}

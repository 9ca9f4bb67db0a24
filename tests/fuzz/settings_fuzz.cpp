// Any bytes as "data.dph": loading never stops the program and always leaves
// playable settings; the next save writes exactly the ten bytes that load
// back to the same settings, and leaves nothing else behind.
#include <cstring>

#include "engine/settings.h"
#include "files/settings_file.h"
#include "fuzz_stop.h"

namespace {

int16_t Word(const uint8_t* data, int index) {
  return static_cast<int16_t>(data[2 * index] | (data[2 * index + 1] << 8));
}

bool Same(const SettingsRecord& a, const SettingsRecord& b) {
  return a.Columns == b.Columns && a.Rows == b.Rows && a.WinLength == b.WinLength &&
         a.Level == b.Level && a.ComputerStarts == b.ComputerStarts;
}

// What the file should give: its words when all five are there and playable,
// otherwise every default (the damaged file's ComputerStarts included).
SettingsRecord Expected(const uint8_t* data, size_t size) {
  if (size < 10) return DefaultSettings;
  SettingsRecord s{Word(data, 0), Word(data, 1), Word(data, 2), Word(data, 3), Word(data, 4) != 0};
  return SettingsInRange(s) ? s : DefaultSettings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterScratchDir();
  WriteInputFile("data.dph", data, size);
  // Values no file gives, so a field the loader forgets to set shows.
  Settings = {-1, -1, -1, -1, true};
  SearchDepth = 99;

  int code = RunLoader([] { LoadSettings(); });
  FUZZ_CHECK(code == -1, "a readable data.dph of %zu bytes stopped the program with %d", size, code);
  const SettingsRecord want = Expected(data, size);
  FUZZ_CHECK(Same(Settings, want), "loaded %d %d %d %d %d", Settings.Columns, Settings.Rows,
             Settings.WinLength, Settings.Level, Settings.ComputerStarts);
  FUZZ_CHECK(SearchDepth == DepthTable[Settings.Level], "depth %d for level %d", SearchDepth,
             Settings.Level);

  code = RunLoader([] { SaveSettings(); });
  FUZZ_CHECK(code == -1, "saving stopped the program with %d: %s", code, ConsoleLines().c_str());
  const std::string saved = ReadWholeFile("data.dph");
  const uint8_t wantBytes[10] = {
      static_cast<uint8_t>(want.Columns), 0, static_cast<uint8_t>(want.Rows), 0,
      static_cast<uint8_t>(want.WinLength), 0, static_cast<uint8_t>(want.Level), 0,
      static_cast<uint8_t>(want.ComputerStarts ? 1 : 0), 0};
  FUZZ_CHECK(saved.size() == 10 && std::memcmp(saved.data(), wantBytes, 10) == 0,
             "saved %zu bytes, not the ten of the settings", saved.size());
  FUZZ_CHECK(!FileExists("data.dph.new"), "the save left its new file behind");

  Settings = {-1, -1, -1, -1, !want.ComputerStarts};
  code = RunLoader([] { LoadSettings(); });
  FUZZ_CHECK(code == -1 && Same(Settings, want), "the saved file loads differently");
  return 0;
}

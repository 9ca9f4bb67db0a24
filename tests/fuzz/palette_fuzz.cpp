// Any bytes as a palette file: from 768 bytes on, the last 768 give the
// palette, each component's top six bits; a shorter file ends the program
// with error 100.
#include "files/palette_file.h"
#include "fuzz_stop.h"

namespace {
Palette Loaded;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterScratchDir();
  WriteInputFile("palette.dph", data, size);
  Loaded.fill(0xFF);
  const int code = RunLoader([] { LoadPalette("palette.dph", Loaded); });
  if (size < Loaded.size()) {
    FUZZ_CHECK(code == 100, "a palette of %zu bytes gave %d, not error 100", size, code);
    FUZZ_CHECK(ConsoleLines().rfind("Runtime error 100 at 0002:", 0) == 0, "report: %s",
               ConsoleLines().c_str());
    return 0;
  }
  FUZZ_CHECK(code == -1, "a palette of %zu bytes stopped the program with %d", size, code);
  const uint8_t* last = data + size - Loaded.size();
  for (size_t i = 0; i < Loaded.size(); ++i)
    FUZZ_CHECK(Loaded[i] == (last[i] >> 2), "component %zu is %d, the file gives %d", i,
               Loaded[i], last[i] >> 2);
  return 0;
}

// Any bytes as a picture file: 64000 bytes or more fill the page with the
// first 64000; fewer end the program with error 100 and leave exactly the
// bytes that arrived in the page, the rest as it was.
#include <cstring>

#include "files/picture_file.h"
#include "fuzz_stop.h"
#include "video/pages.h"

namespace {
uint8_t Page[PageSize];
constexpr uint8_t Before = 0xA5;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterScratchDir();
  WriteInputFile("back1.dph", data, size);
  std::memset(Page, Before, sizeof Page);
  const int code = RunLoader([] { LoadPicture(Page, "back1.dph"); });
  const size_t used = size < sizeof Page ? size : sizeof Page;
  FUZZ_CHECK(std::memcmp(Page, data, used) == 0, "the page differs from the file's bytes");
  if (size >= sizeof Page) {
    FUZZ_CHECK(code == -1, "a whole picture stopped the program with %d", code);
    return 0;
  }
  FUZZ_CHECK(code == 100, "a picture of %zu bytes gave %d, not error 100", size, code);
  FUZZ_CHECK(ConsoleLines().rfind("Runtime error 100 at 0001:", 0) == 0, "report: %s",
             ConsoleLines().c_str());
  for (size_t i = used; i < sizeof Page; ++i)
    FUZZ_CHECK(Page[i] == Before, "byte %zu beyond the file's end was changed", i);
  return 0;
}

// What the fuzz targets put under the loaders in place of a machine.
//
// The loaders end the program through the run-time I/O check when a file is
// short; for a fuzz target that is an answer, not a failure. Here the
// program's end is an exception that RunLoader catches, so a specified stop
// returns to the fuzzer like any other input, while a sanitizer report, a
// crash or a hang still stops it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// Thrown by EndProcess.
struct ProgramEnded {
  int ExitCode;
};

// Goes into a private scratch directory (made on the first call, removed at
// exit): the loaders open their files by name in the current directory.
void EnterScratchDir();
// Replaces the named file with exactly these bytes.
void WriteInputFile(const char* name, const uint8_t* data, size_t size);
std::string ReadWholeFile(const char* name);   // "" when missing
bool FileExists(const char* name);

// Lines written with ConsoleWriteLine since the last RunLoader began.
const std::string& ConsoleLines();

// Runs the loader; -1 when it returned, otherwise the exit code it ended the
// program with. A stop leaves the loader's descriptor open (the real program
// ends there); those are closed here so that a long run never runs out.
template <typename Loader>
int RunLoader(Loader loader);

// A broken promise of the code under test: say what, then abort, which the
// fuzzer reports with the input that did it.
#define FUZZ_CHECK(condition, ...)                                          \
  do {                                                                      \
    if (!(condition)) {                                                     \
      std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", __FILE__,    \
                   __LINE__, #condition);                                   \
      std::fprintf(stderr, "  " __VA_ARGS__);                               \
      std::fprintf(stderr, "\n");                                           \
      std::abort();                                                         \
    }                                                                       \
  } while (0)

// ---- implementation details ------------------------------------------------

void ClearConsoleLines();
// Which of the low descriptors are open, one bit each.
uint64_t OpenDescriptors();
// Closes those open now that were not open in before.
void CloseDescriptorsSince(uint64_t before);

template <typename Loader>
int RunLoader(Loader loader) {
  ClearConsoleLines();
  const uint64_t before = OpenDescriptors();
  try {
    loader();
  } catch (const ProgramEnded& end) {
    CloseDescriptorsSince(before);
    return end.ExitCode;
  }
  return -1;
}

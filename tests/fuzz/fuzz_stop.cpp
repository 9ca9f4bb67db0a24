// The fuzz targets' backend: the console is a string, the process end an
// exception. Only the calls the loaders make are here.
#include "fuzz_stop.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/platform.h"

namespace {

std::string Console;
std::string ScratchDir;

// Descriptors 3 to 66 are watched, so each has its own bit in a uint64_t; a larger count would
// shift past its width. Standard input, output and error (0 to 2) stay out and are never closed
// here.
constexpr int LowestWatched = 3, DescriptorsWatched = 64;

void RemoveScratchDir() {
  std::error_code ignored;
  if (!ScratchDir.empty()) std::filesystem::remove_all(ScratchDir, ignored);
}

}  // namespace

void ConsoleWriteLine(const char* text) {
  Console += text;
  Console += '\n';
}

void EndProcess(int exitCode) { throw ProgramEnded{exitCode}; }

const std::string& ConsoleLines() { return Console; }
void ClearConsoleLines() { Console.clear(); }

void EnterScratchDir() {
  if (ScratchDir.empty()) {
    char pattern[] = "/tmp/drophaven-fuzz-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so pattern has to be a writable array.
    if (mkdtemp(pattern) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    ScratchDir = pattern;
    std::atexit(RemoveScratchDir);
  }
  // Done on every call, not just the first, so each input starts in the scratch directory.
  if (chdir(ScratchDir.c_str()) != 0) {
    std::perror("chdir");
    std::abort();
  }
}

void WriteInputFile(const char* name, const uint8_t* data, size_t size) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Closing flushes the buffer, so a write that fails only then still shows in good().
  out.close();
  FUZZ_CHECK(out.good(), "cannot write %s", name);
}

std::string ReadWholeFile(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileExists(const char* name) { return access(name, F_OK) == 0; }

uint64_t OpenDescriptors() {
  uint64_t open = 0;
  for (int fd = LowestWatched; fd < LowestWatched + DescriptorsWatched; ++fd)
    if (fcntl(fd, F_GETFD) != -1) open |= uint64_t{1} << (fd - LowestWatched);
  return open;
}

void CloseDescriptorsSince(uint64_t before) {
  const uint64_t now = OpenDescriptors();
  // With before 0b001 and now 0b101, only bit 2 is new, so descriptor 5 is closed and 3 stays
  // open.
  for (int bit = 0; bit < DescriptorsWatched; ++bit)
    if ((now & ~before) & (uint64_t{1} << bit)) close(LowestWatched + bit);
}

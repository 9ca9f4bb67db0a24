// The runner's main: the script first, then the program.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/headless/headless_state.h"

namespace {

// A script is a few lines of text; a source that never ends (/dev/zero) must
// not eat the machine's memory.
constexpr size_t LargestScript = size_t{64} << 20;

enum class ReadResult { Read, Failed, TooLarge };

ReadResult ReadAll(int fd, std::string& text) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return ReadResult::Failed;
    if (got == 0) return ReadResult::Read;
    if (text.size() + static_cast<size_t>(got) > LargestScript) return ReadResult::TooLarge;
    text.append(buffer, static_cast<size_t>(got));
  }
}

}  // namespace

int HeadlessMain(int argc, char** argv, void (*program)()) {
  if (argc > 2) {
    std::fputs("usage: drophaven-headless [SCRIPT]\n", stderr);
    return 2;
  }
  std::string text;
  const char* name = argc == 2 ? argv[1] : "standard input";
  const int fd = argc == 2 ? open(argv[1], O_RDONLY | O_CLOEXEC) : STDIN_FILENO;
  const ReadResult result = fd < 0 ? ReadResult::Failed : ReadAll(fd, text);
  if (fd > STDIN_FILENO) close(fd);
  if (result == ReadResult::Failed) {
    std::fprintf(stderr, "headless: cannot read script %s\n", name);
    return 2;
  }
  if (result == ReadResult::TooLarge) {
    std::fprintf(stderr, "headless: bad script: %s is larger than 64 MiB\n", name);
    return 2;
  }
  ScriptError error;
  if (!HeadlessLoadScript(text, error)) {
    std::fprintf(stderr, "%s\n", ScriptErrorMessage(error).c_str());
    return 2;
  }
  HeadlessInstallBreakKey();
  program();
  EndProcess(0);
}

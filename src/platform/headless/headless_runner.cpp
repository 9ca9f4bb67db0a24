// The runner's main: the script first, then the program.
#include <fcntl.h>
#ifdef _WIN32
#include <io.h>

#include "platform/win32/win32_text.h"   // windows.h, before shellapi.h

#include <shellapi.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/headless/headless_state.h"

namespace {

// A script is a few lines of text; a source that never ends (/dev/zero) must
// not eat the machine's memory.
constexpr size_t LargestScript = size_t{64} << 20;

#ifdef _WIN32
// The script as bytes, its line ends as they are.
constexpr int ScriptFlags = O_RDONLY | O_BINARY | O_NOINHERIT;
#else
constexpr int ScriptFlags = O_RDONLY | O_CLOEXEC;
#endif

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
#ifdef _WIN32
  // Scripts come in and the program's lines go out byte for byte, as on
  // every system: a line ends with a line feed alone.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  if (argc < 2) _setmode(_fileno(stdin), _O_BINARY);
#endif
  std::string scriptName = argc == 2 ? argv[1] : "";
#ifdef _WIN32
  // The name as Windows keeps it, in UTF-16, made UTF-8: the C library's
  // argv is in the ANSI code page, which a name may not fit.
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide != nullptr && count == argc && argc == 2) scriptName = Utf8FromWide(wide[1]);
  LocalFree(wide);
#endif
  std::string text;
  const char* name = argc == 2 ? scriptName.c_str() : "standard input";
  const int fd = argc == 2 ? HeadlessOpen(name, ScriptFlags) : STDIN_FILENO;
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

// The runner's main: the script first, then the program.
#include <cstdio>
#include <string>

#include "platform/headless/headless_machine.h"
#include "platform/platform.h"

namespace {

bool ReadAll(std::FILE* file, std::string& text) {
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  return std::ferror(file) == 0;
}

}  // namespace

int HeadlessMain(int argc, char** argv, void (*program)()) {
  if (argc > 2) {
    std::fputs("usage: drophaven-headless [SCRIPT]\n", stderr);
    return 2;
  }
  std::string text;
  const char* name = argc == 2 ? argv[1] : "standard input";
  std::FILE* file = argc == 2 ? std::fopen(argv[1], "rb") : stdin;
  const bool read = file != nullptr && ReadAll(file, text);
  if (file != nullptr && file != stdin) std::fclose(file);
  if (!read) {
    std::fprintf(stderr, "headless: cannot read script %s\n", name);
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

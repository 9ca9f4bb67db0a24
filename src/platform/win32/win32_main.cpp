// The game in its window on Windows.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "platform/win32/win32_console.h"
#include "platform/win32/win32_start.h"
#include "platform/win32/win32_window.h"
#include "screens/program.h"

int main() {
  AttachToConsole();
  // The command line as Windows keeps it, in UTF-16, turned into UTF-8.
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
  LocalFree(wide);
  std::string problem;
  const int exitCode = StartWindowsProgram(arguments, problem);
  if (exitCode >= 0) {
    if (!problem.empty()) ReportProgramProblem(problem.c_str());
    std::fflush(stdout);
    return exitCode;
  }
  OpenGameWindow();
  RunDrophaven();
}

// The game in its window on Windows.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "platform/desktop/desktop_start.h"
#include "platform/win32/win32_console.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_window.h"
#include "screens/program.h"

int main() {
  AttachToConsole();
  // The command line as Windows keeps it, in UTF-16, made UTF-8.
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) words.push_back(Utf8FromWide(wide[i]));
  LocalFree(wide);
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());

  RunDesktopProgram(int(argv.size()), argv.data(),
                    {OpenGameWindow, ReportProgramProblem, ShowFailureBox, RunDrophaven});
}

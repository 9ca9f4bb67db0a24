// The game in its window on Windows.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "platform/desktop/desktop_options.h"
#include "platform/desktop/desktop_start.h"
#include "platform/desktop/failure_report.h"
#include "platform/desktop/session_record.h"
#include "platform/platform.h"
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

  std::string problem;
  const int exitCode = StartDesktopProgram(int(argv.size()), argv.data(), problem);
  if (exitCode >= 0) {
    if (!problem.empty()) ReportProgramProblem(problem.c_str());
    ShowFailureBox(exitCode);
    EndProcess(exitCode);
  }
  // In the game directory now, whose data.dph the recording starts from.
  const std::string& record = ProgramOptions.RecordPath;
  if (!record.empty() && !RecordSessionTo(record.c_str())) {
    KeepProgramProblem(("cannot write the session to " + record).c_str());
    ShowFailureBox(1);
    EndProcess(1);
  }
  OpenGameWindow();
  RunDrophaven();
}

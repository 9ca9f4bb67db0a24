#include "platform/win32/win32_console.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>

#include "platform/desktop/desktop_places.h"
#include "platform/desktop/failure_report.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_window.h"

namespace {

bool Usable(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// Runs on a thread of the console's own: hands the break key to the window's
// thread and wakes it.
BOOL WINAPI ConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  InterlockedExchange(&Win32Window.ConsoleBreak, 1);
  if (Win32Window.WakeEvent != nullptr) SetEvent(Win32Window.WakeEvent);
  return TRUE;
}

}  // namespace

void AttachToConsole() {
  // A window program started from a console gets no streams of its own.
  if (!Usable(GetStdHandle(STD_OUTPUT_HANDLE)) && AttachConsole(ATTACH_PARENT_PROCESS)) {
    std::freopen("CONOUT$", "w", stdout);
    if (!Usable(GetStdHandle(STD_ERROR_HANDLE))) std::freopen("CONOUT$", "w", stderr);
  }
  // The lines go out byte for byte, as on every system: a line ends with a
  // line feed alone (every console of Windows takes it as a new line).
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  SetConsoleCtrlHandler(ConsoleControl, TRUE);
}

void ShowFailureBox(int exitCode) {
  if (!FailureBoxWanted(exitCode, StartedFromTerminal(), std::getenv("DROPHAVEN_NO_MESSAGE_BOX")))
    return;
  MessageBoxW(Win32Window.Window, WideFromUtf8(FailureBoxText(exitCode)).c_str(),
              WideFromUtf8(FailureBoxTitle()).c_str(), MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

void ReportProgramProblem(const char* text) {
  std::fprintf(stderr, "drophaven: %s\n", text);
  std::fflush(stderr);
  KeepProgramProblem(text);
}

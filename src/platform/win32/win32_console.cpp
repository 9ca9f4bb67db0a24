#include "platform/win32/win32_console.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/machine/machine.h"
#include "platform/win32/win32_window.h"

namespace {

bool LinesSeen = false;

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

std::wstring Wide(const std::string& text) {
  std::wstring wide(text.size() + 1, L'\0');
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), int(wide.size()));
  wide.resize(length > 0 ? size_t(length - 1) : 0);
  return wide;
}

void ShowBox(const std::string& title, const std::string& text) {
  MessageBoxW(Win32Window.Window, Wide(text).c_str(), Wide(title).c_str(),
              MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

bool BoxSwitchedOff() {
  const char* value = std::getenv("DROPHAVEN_NO_MESSAGE_BOX");
  return value != nullptr && value[0] != '\0';
}

}  // namespace

void AttachToConsole() {
  const bool hasOutput = Usable(GetStdHandle(STD_OUTPUT_HANDLE));
  // A window program started from a console gets no streams of its own.
  if (!hasOutput && AttachConsole(ATTACH_PARENT_PROCESS)) {
    std::freopen("CONOUT$", "w", stdout);
    if (!Usable(GetStdHandle(STD_ERROR_HANDLE))) std::freopen("CONOUT$", "w", stderr);
  }
  LinesSeen = Usable(GetStdHandle(STD_OUTPUT_HANDLE)) || hasOutput;
  // The lines go out byte for byte, as on every system: a line ends with a
  // line feed alone (every console of Windows takes it as a new line).
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  SetConsoleCtrlHandler(ConsoleControl, TRUE);
}

bool ConsoleLinesSeen() { return LinesSeen; }

void ShowFailureBox(int exitCode) {
  if (exitCode == 0 || exitCode == 255 || LinesSeen || BoxSwitchedOff()) return;
  std::string text = "Drophaven has stopped.\n\n";
  std::string first;
  for (int back = KeptLines - 1; back >= 0; --back) {
    const char* line = MachineConsoleLine(back);
    if (line == nullptr) continue;
    if (first.empty()) first = line;
    text += std::string(line) + "\n";
  }
  text += "\n(exit code " + std::to_string(exitCode) + ")";
  ShowBox(first.empty() ? "Drophaven has stopped" : "Drophaven: " + first, text);
}

void ReportProgramProblem(const char* text) {
  std::fprintf(stderr, "drophaven: %s\n", text);
  std::fflush(stderr);
  if (!LinesSeen && !BoxSwitchedOff()) ShowBox("Drophaven cannot start", text);
}

// A window that cannot be opened on Windows ends the game with the reason in
// the failure box, for a player who started it from Explorer and has no
// console to read the line in.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/win32/win32_text.h"
#include "platform/win32/win32_window.h"

namespace fs = std::filesystem;

namespace {

HHOOK Watch = nullptr;

// Notes the title of the box that comes up in the file the test names, and
// answers it as the player would.
LRESULT CALLBACK SeeTheBox(int code, WPARAM wParam, LPARAM lParam) {
  wchar_t kind[16] = {};
  if (code == HCBT_ACTIVATE && GetClassNameW(reinterpret_cast<HWND>(wParam), kind, 16) != 0 &&
      std::wstring(kind) == L"#32770") {   // a dialog: the message box
    const HWND box = reinterpret_cast<HWND>(wParam);
    wchar_t title[256] = {}, noted[MAX_PATH] = {};
    GetWindowTextW(box, title, 256);
    if (GetEnvironmentVariableW(L"DROPHAVEN_TEST_BOX_NOTE", noted, MAX_PATH) != 0) {
      std::ofstream(fs::path(noted), std::ios::binary) << Utf8FromWide(title);
    }
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  }
  return CallNextHookEx(Watch, code, wParam, lParam);
}

TEST(Win32WindowFailure, AWindowThatCannotBeOpenedShowsItsReasonInTheFailureBox) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // One name for the test and its child, which runs the test again.
  const fs::path note = fs::temp_directory_path() / L"drophaven-window-failure-box.txt";
  fs::remove(note);
  SetEnvironmentVariableW(L"DROPHAVEN_TEST_BOX_NOTE", note.c_str());
  EXPECT_EXIT(
      {
        // As started from Explorer: no console and no streams to write to.
        SetStdHandle(STD_OUTPUT_HANDLE, nullptr);
        SetStdHandle(STD_ERROR_HANDLE, nullptr);
        SetEnvironmentVariableW(L"DROPHAVEN_NO_MESSAGE_BOX", nullptr);
        _putenv("DROPHAVEN_NO_MESSAGE_BOX=");
        Watch = SetWindowsHookExW(WH_CBT, SeeTheBox, nullptr, GetCurrentThreadId());
        // The game's window class is taken: registering it fails.
        WNDCLASSEXW taken = {};
        taken.cbSize = sizeof taken;
        taken.lpfnWndProc = DefWindowProcW;
        taken.hInstance = GetModuleHandleW(nullptr);
        taken.lpszClassName = L"Drophaven";
        RegisterClassExW(&taken);
        OpenGameWindow();
      },
      ::testing::ExitedWithCode(1), "");
  SetEnvironmentVariableW(L"DROPHAVEN_TEST_BOX_NOTE", nullptr);
  std::ifstream in(note, std::ios::binary);
  const std::string title((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  fs::remove(note);
  EXPECT_EQ(title.rfind("Drophaven: cannot open a window: RegisterClassEx failed", 0), 0u)
      << "the box's title: \"" << title << "\"";
}

}  // namespace

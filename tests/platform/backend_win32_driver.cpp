// The Windows window as a backend of the cases, under Wine: pointer
// messages posted to the window and keys given as real input (SendInput),
// so that Windows itself sets the key state and TranslateMessage makes the
// characters; both are taken when the program asks. The virtual display's
// keyboard is a US one.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "backend_win32_driver.h"
#include "window_points.h"
#include "platform/win32/win32_console.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_window.h"

namespace {

HWND Game() { return Win32Window.Window; }

// Where the last motion put the real pointer, in client pixels.
int RealPointerX = 0, RealPointerY = 0;

void TakeWaitingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

LPARAM Point(int x, int y) { return MAKELPARAM(WORD(int16_t(x)), WORD(int16_t(y))); }

INPUT KeyEvent(WORD virtualKey, bool up, bool extended = false) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.wScan = WORD(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
  return input;
}

INPUT Character(wchar_t character, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wScan = character;
  input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
  return input;
}

// Characters a US keyboard types with Shift.
bool Shifted(uint16_t character) {
  return (character >= 'A' && character <= 'Z') ||
         (character != 0 && character < 128 && std::strchr("~!@#$%^&*()_+{}|:\"<>?", character));
}

}  // namespace

// The client area at this size; the window learns it from WM_SIZE.
void Win32Resize(int width, int height) {
  RECT outer = {0, 0, width, height};
  AdjustWindowRectEx(&outer, DWORD(GetWindowLongPtrW(Game(), GWL_STYLE)), FALSE, 0);
  SetWindowPos(Game(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  TakeWaitingMessages();
}

void Win32Start() {
  if (Game() == nullptr) {
    // As the program starts: its lines go where the test's go (and so no
    // message box waits for a player at the end).
    AttachToConsole();
    OpenGameWindow();
  }
  if (Win32Window.FullScreen) ToggleFullScreen();
  // The real pointer far from the window, so that it sends no moves of its own.
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
  SetWindowPos(Game(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
  Win32Resize(960, 720);
  SetForegroundWindow(Game());
  SetFocus(Game());
  TakeWaitingMessages();
  MachineReset();
  UseWin32WindowAsBackend();
  ReleaseCapture();
  TakeWaitingMessages();
}

void Win32PointerAtWindow(int x, int y) {
  RealPointerX = x;
  RealPointerY = y;
  PostMessageW(Game(), WM_MOUSEMOVE, 0, Point(x, y));
}

void Win32PointerAt(int x, int y) {
  const PictureRect rect = MachineWindow.Picture;
  Win32PointerAtWindow(WindowPointFor(x, ScreenWidth, rect.X, rect.Width),
                       WindowPointFor(y, ScreenHeight, rect.Y, rect.Height));
}

// A button message carries the place of the real pointer; the backend must
// not take it from there.
void Win32Press() {
  PostMessageW(Game(), WM_LBUTTONDOWN, MK_LBUTTON, Point(RealPointerX, RealPointerY));
}
void Win32DoublePress() {
  PostMessageW(Game(), WM_LBUTTONDBLCLK, MK_LBUTTON, Point(RealPointerX, RealPointerY));
}
void Win32Release() { PostMessageW(Game(), WM_LBUTTONUP, 0, Point(RealPointerX, RealPointerY)); }

// A key of the table: its virtual key pressed and released with Ctrl, Alt
// and the Shift its character needs held around it; a character with no key
// of its own is typed as such.
bool Win32Key(uint16_t vk, bool extended, uint16_t character, bool ctrl, bool alt) {
  if (vk == 0 && character == 0) return false;
  std::vector<INPUT> inputs;
  if (vk == 0) {
    inputs = {Character(wchar_t(character), false), Character(wchar_t(character), true)};
  } else {
    std::vector<WORD> held;
    if (ctrl) held.push_back(VK_CONTROL);
    if (alt) held.push_back(VK_MENU);
    if (!ctrl && Shifted(character)) held.push_back(VK_SHIFT);
    // The keypad's digit keys come only while Num Lock is on.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
      BYTE state[256];
      GetKeyboardState(state);
      state[VK_NUMLOCK] |= 1;
      SetKeyboardState(state);
    }
    for (WORD modifier : held) inputs.push_back(KeyEvent(modifier, false));
    inputs.push_back(KeyEvent(vk, false, extended));
    inputs.push_back(KeyEvent(vk, true, extended));
    for (auto it = held.rbegin(); it != held.rend(); ++it) inputs.push_back(KeyEvent(*it, true));
  }
  EXPECT_EQ(SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size())
      << "SendInput: error " << GetLastError();
  return true;
}

// WM_MOUSEWHEEL carries the real pointer's place on the screen.
void Win32Wheel(int notches) {
  POINT point = {RealPointerX, RealPointerY};
  ClientToScreen(Game(), &point);
  PostMessageW(Game(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(int16_t(notches * WHEEL_DELTA))),
               Point(point.x, point.y));
}

std::string Win32Title() {
  wchar_t title[256];
  GetWindowTextW(Game(), title, 256);
  return Utf8FromWide(title);
}

void Win32Close() { PostMessageW(Game(), WM_CLOSE, 0, 0); }

void Win32Break() {
  INPUT inputs[] = {KeyEvent(VK_CONTROL, false), KeyEvent('C', false), KeyEvent('C', true),
                    KeyEvent(VK_CONTROL, true)};
  SendInput(4, inputs, sizeof(INPUT));
}

// A reading that brings nothing new waits for the next message, and the
// reading takes every waiting message before it waits: a message posted
// here would be gone by then. The window's wake-up (what Ctrl+C in the
// console sets) lets that wait end at once instead of never.
void Win32BeforeReading() { SetEvent(Win32Window.WakeEvent); }

// The window's client area read back from the screen, the picture's
// rectangle cut from it.
std::vector<uint8_t> Win32Shown(int& width, int& height) {
  RECT client;
  GetClientRect(Game(), &client);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = client.right;
  info.bmiHeader.biHeight = -client.bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(Game());
  HDC copy = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(copy, bitmap);
  BitBlt(copy, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
  GdiFlush();
  const PictureRect rect = MachineWindow.Picture;
  width = rect.Width;
  height = rect.Height;
  const std::vector<uint8_t> rgb =
      PictureFromWindow(static_cast<const uint32_t*>(bits), client.right, rect);
  SelectObject(copy, old);
  DeleteObject(bitmap);
  DeleteDC(copy);
  ReleaseDC(Game(), screen);
  return rgb;
}


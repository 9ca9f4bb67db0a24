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
#include "platform/win32/win32_console.h"
#include "platform/win32/win32_window.h"

namespace {

HWND Game() { return Win32Window.Window; }

// Where the last motion put the real pointer, in client pixels.
int RealPointerX = 0, RealPointerY = 0;

void ResizeTo(int width, int height) {
  RECT outer = {0, 0, width, height};
  AdjustWindowRectEx(&outer, DWORD(GetWindowLongPtrW(Game(), GWL_STYLE)), FALSE, 0);
  SetWindowPos(Game(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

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

void Win32WithBars() { ResizeTo(1200, 600); }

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
  ResizeTo(960, 720);
  SetForegroundWindow(Game());
  SetFocus(Game());
  TakeWaitingMessages();
  MachineReset();
  UseWin32WindowAsBackend();
  Win32Window.Buttons = 0;
  Win32Window.PointerKnown = false;
  Win32Window.CloseRequested = false;
  Win32Window.RedrawNeeded = true;
  ReleaseCapture();
}

// The client point at the middle of picture pixel (x, y); beyond an edge of
// the picture, a point in the bar or border there.
void Win32PointerAt(int x, int y) {
  const PictureRect rect = CurrentPictureRect();
  auto place = [](int v, int size, int origin, int extent) {
    if (v < 0) return origin - 2;
    if (v >= size) return origin + extent + 1;
    return origin + (2 * v + 1) * extent / (2 * size);
  };
  RealPointerX = place(x, ScreenWidth, rect.X, rect.Width);
  RealPointerY = place(y, ScreenHeight, rect.Y, rect.Height);
  PostMessageW(Game(), WM_MOUSEMOVE, 0, Point(RealPointerX, RealPointerY));
}

// A button message carries the place of the real pointer; the backend must
// not take it from there.
void Win32Press() {
  PostMessageW(Game(), WM_LBUTTONDOWN, MK_LBUTTON, Point(RealPointerX, RealPointerY));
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

void Win32Close() { PostMessageW(Game(), WM_CLOSE, 0, 0); }

void Win32Break() {
  INPUT inputs[] = {KeyEvent(VK_CONTROL, false), KeyEvent('C', false), KeyEvent('C', true),
                    KeyEvent(VK_CONTROL, true)};
  SendInput(4, inputs, sizeof(INPUT));
}

void Win32Nothing() {}

// The window's client area read back from the screen and sampled at the
// middle of each of the machine's pixels.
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
  width = DisplayWidth();
  height = DisplayHeight();
  const PictureRect rect = CurrentPictureRect();
  const auto* pixels = static_cast<const uint32_t*>(bits);
  std::vector<uint8_t> rgb;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int wx = rect.X + (2 * x + 1) * rect.Width / (2 * width);
      const int wy = rect.Y + (2 * y + 1) * rect.Height / (2 * height);
      const uint32_t p = pixels[size_t(wy) * size_t(client.right) + size_t(wx)];
      rgb.push_back(uint8_t(p >> 16));
      rgb.push_back(uint8_t(p >> 8));
      rgb.push_back(uint8_t(p));
    }
  SelectObject(copy, old);
  DeleteObject(bitmap);
  DeleteDC(copy);
  ReleaseDC(Game(), screen);
  return rgb;
}


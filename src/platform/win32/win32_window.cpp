#include "platform/win32/win32_window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/win32/win32_console.h"
#include "platform/win32/win32_resources.h"
#include "platform/win32/win32_text.h"

Win32WindowState Win32Window;

// Windows 10 1803 and later; the compiler's headers may not name it yet.
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

constexpr wchar_t ClassName[] = L"Drophaven";
constexpr DWORD WindowedStyle = WS_OVERLAPPEDWINDOW;

// The picture as an 8-bit DIB with a 256-entry colour table: the display's
// colour indices, scaled by the window part to the size the picture is shown
// at, and the colours of the 256 registers (or the 16 text colours), just as
// the machine keeps them. Shown 1:1, so the system's own stretching never
// decides which picture pixel a window pixel shows.
struct {
  BITMAPINFOHEADER Header;
  RGBQUAD Colours[256];
} Picture;
std::vector<uint8_t> Scaled;

// Rows of a DIB are 4-byte aligned.
int Pitch(int width) { return (width + 3) & ~3; }

[[noreturn]] void CannotOpen(const char* what) {
  char line[160];
  std::snprintf(line, sizeof line, "cannot open a window: %s failed (error %lu)", what,
                static_cast<unsigned long>(GetLastError()));
  ReportProgramProblem(line);
  ShowFailureBox(1);
  std::exit(1);
}

UINT WindowDpi(HWND window) {
  const UINT dpi = GetDpiForWindow(window);
  return dpi != 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

// The outer size for a client area of the window's start size at this
// screen's scale, so the picture starts at 3x on an ordinary screen.
SIZE OuterSize(UINT dpi) {
  RECT rect = {0, 0, MulDiv(WindowStartWidth, int(dpi), USER_DEFAULT_SCREEN_DPI),
               MulDiv(WindowStartHeight, int(dpi), USER_DEFAULT_SCREEN_DPI)};
  AdjustWindowRectExForDpi(&rect, WindowedStyle, FALSE, 0, dpi);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

void StartFramePacing() {
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  Win32Window.CounterFrequency = frequency.QuadPart;
  Win32Window.LastSlot = now.QuadPart;
  // One slot per refresh of the screen the window starts on (60 Hz when the
  // screen does not say).
  HDC screen = GetDC(nullptr);
  int refresh = screen != nullptr ? GetDeviceCaps(screen, VREFRESH) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  if (refresh < 24 || refresh > 500) refresh = 60;
  Win32Window.SlotLength = frequency.QuadPart / refresh;
  // A high-resolution timer where the system has one; an ordinary one waits
  // to the next tick of the system clock, which only makes a slot longer.
  Win32Window.SlotTimer =
      CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
  if (Win32Window.SlotTimer == nullptr) Win32Window.SlotTimer = CreateWaitableTimerW(nullptr, TRUE, nullptr);
}

}  // namespace

void OpenGameWindow() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  windowClass.lpfnWndProc = GameWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(GameIconResource));
  windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(GameIconResource),
                                                      IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                      GetSystemMetrics(SM_CYSMICON), 0));
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));   // the arrow
  windowClass.hbrBackground = nullptr;   // the bars are painted with the picture
  windowClass.lpszClassName = ClassName;
  if (RegisterClassExW(&windowClass) == 0) CannotOpen("RegisterClassEx");

  Win32Window.WakeEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  // Created at its size for the primary screen's scale, then fitted to the
  // scale of the screen it really opens on.
  const SIZE outer = OuterSize(GetDpiForSystem());
  Win32Window.Window = CreateWindowExW(0, ClassName, L"Drophaven", WindowedStyle, CW_USEDEFAULT,
                                       CW_USEDEFAULT, outer.cx, outer.cy, nullptr, nullptr,
                                       instance, nullptr);
  if (Win32Window.Window == nullptr) CannotOpen("CreateWindowEx");
  const SIZE fitted = OuterSize(WindowDpi(Win32Window.Window));
  if (fitted.cx != outer.cx || fitted.cy != outer.cy)
    SetWindowPos(Win32Window.Window, nullptr, 0, 0, fitted.cx, fitted.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  Picture.Header.biSize = sizeof Picture.Header;
  Picture.Header.biPlanes = 1;
  Picture.Header.biBitCount = 8;
  Picture.Header.biCompression = BI_RGB;
  Picture.Header.biClrUsed = 256;

  StartFramePacing();
  UseWin32WindowAsBackend();
  ShowWindow(Win32Window.Window, SW_SHOWNORMAL);
  SetForegroundWindow(Win32Window.Window);
  ShowDisplay();
}

void UseWin32WindowAsBackend() {
  UseWindowAsBackend(
      WindowSystem{PumpMessages, WaitForMessages, WaitForFrameSlot, ShowDisplay, ShowFailureBox, ShowTitle});
}

void WaitForFrameSlot() {
  const int64_t due = Win32Window.LastSlot + Win32Window.SlotLength;
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  if (now.QuadPart < due && Win32Window.SlotTimer != nullptr) {
    // Relative due time in units of 100 ns.
    LARGE_INTEGER wait;
    wait.QuadPart = -((due - now.QuadPart) * 10000000 / Win32Window.CounterFrequency);
    if (SetWaitableTimer(Win32Window.SlotTimer, &wait, 0, nullptr, nullptr, FALSE))
      WaitForSingleObject(Win32Window.SlotTimer, INFINITE);
    QueryPerformanceCounter(&now);
  }
  Win32Window.LastSlot = now.QuadPart;
}

namespace {

void FillBars(HDC dc, const RECT& client, const PictureRect& rect) {
  const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  const RECT bars[] = {
      {0, 0, client.right, rect.Y},
      {0, rect.Y + rect.Height, client.right, client.bottom},
      {0, rect.Y, rect.X, rect.Y + rect.Height},
      {rect.X + rect.Width, rect.Y, client.right, rect.Y + rect.Height},
  };
  for (const RECT& bar : bars)
    if (bar.right > bar.left && bar.bottom > bar.top) FillRect(dc, &bar, black);
}

}  // namespace

void DrawDisplay(HDC dc) {
  uint8_t colours[256][3];
  DisplayColours(colours);
  for (int i = 0; i < 256; ++i)
    Picture.Colours[i] = RGBQUAD{colours[i][2], colours[i][1], colours[i][0], 0};
  RECT client = {};
  GetClientRect(Win32Window.Window, &client);
  WindowResized(client.right, client.bottom);
  const PictureRect rect = MachineWindow.Picture;
  FillBars(dc, client, rect);
  if (rect.Width > 0 && rect.Height > 0) {
    Scaled.resize(size_t(Pitch(rect.Width)) * size_t(rect.Height));
    WindowIndices(Scaled.data(), Pitch(rect.Width));
    Picture.Header.biWidth = rect.Width;
    Picture.Header.biHeight = -rect.Height;   // rows from the top, as the machine keeps them
    StretchDIBits(dc, rect.X, rect.Y, rect.Width, rect.Height, 0, 0, rect.Width, rect.Height,
                  Scaled.data(), reinterpret_cast<const BITMAPINFO*>(&Picture), DIB_RGB_COLORS,
                  SRCCOPY);
  }
}

void ShowDisplay() {
  if (Win32Window.Window == nullptr || IsIconic(Win32Window.Window)) return;
  HDC dc = GetDC(Win32Window.Window);
  if (dc == nullptr) return;
  DrawDisplay(dc);
  ReleaseDC(Win32Window.Window, dc);
  // What was just drawn needs no WM_PAINT of its own.
  ValidateRect(Win32Window.Window, nullptr);
}

void ShowTitle(const StatusWords& words) {
  if (Win32Window.Window != nullptr) SetWindowTextW(Win32Window.Window, WideFromUtf8(words.Title).c_str());
}

// Borderless over the whole monitor the window is on, and back to the place
// and size it had.
void ToggleFullScreen() {
  const HWND window = Win32Window.Window;
  if (window == nullptr) return;
  WindowRedrawNeeded();
  if (Win32Window.FullScreen) {
    SetWindowLongPtrW(window, GWL_STYLE, Win32Window.WindowedStyle);
    SetWindowPlacement(window, &Win32Window.Windowed);
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    Win32Window.FullScreen = false;
    return;
  }
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  Win32Window.Windowed.length = sizeof Win32Window.Windowed;
  if (!GetWindowPlacement(window, &Win32Window.Windowed) ||
      !GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
    return;
  Win32Window.WindowedStyle = GetWindowLongPtrW(window, GWL_STYLE);
  SetWindowLongPtrW(window, GWL_STYLE,
                    (Win32Window.WindowedStyle & ~LONG_PTR(WS_OVERLAPPEDWINDOW)) | WS_POPUP);
  const RECT& area = monitor.rcMonitor;
  SetWindowPos(window, HWND_TOP, area.left, area.top, area.right - area.left,
               area.bottom - area.top, SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  Win32Window.FullScreen = true;
}

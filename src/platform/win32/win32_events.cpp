// The window's messages, turned into the window part's calls. Messages are
// taken only when the machine asks for input (at a mouse reading or a key
// read), so what the player does reaches the program at the same moments as
// a script's commands.
#include <windowsx.h>

#include "platform/win32/win32_keys.h"
#include "platform/win32/win32_window.h"

namespace {

// The largest side a window of the system can have.
constexpr LONG LargestWindowSide = 32767;

bool Held(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

// The key press a WM_CHAR comes from (TranslateMessage posts it right after)
// and the modifiers held with it, which decide whether its character counts.
struct {
  uint16_t VirtualKey;
  bool Ctrl, Alt;
} LastKey;

// Returns whether the key was the machine's (and so not Windows' own).
bool KeyDown(WPARAM virtualKey, LPARAM flags) {
  const bool repeat = (flags & (LPARAM(1) << 30)) != 0;
  LastKey = {static_cast<uint16_t>(virtualKey), Held(VK_CONTROL), Held(VK_MENU)};
  const KeyAction action =
      WindowKey(TranslateVirtualKey(LastKey.VirtualKey, LastKey.Ctrl, LastKey.Alt));
  if (action == KeyAction::ToggleFullScreen && !repeat) ToggleFullScreen();
  return action != KeyAction::None;
}

void Character(WPARAM character) {
  uint8_t codes[4];
  WindowTyped(codes, TypedCharacter(LastKey.VirtualKey, LastKey.Ctrl, LastKey.Alt,
                                    static_cast<uint16_t>(character), codes, 4));
}

// Windows also sends WM_MOUSEMOVE when nothing moved (a click, a window
// shown); the window part takes only real motion.
void Motion(HWND window, int x, int y) {
  if (!MachineWindow.PointerInside) {
    TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, window, 0};
    TrackMouseEvent(&track);
  }
  WindowPointerMoved(x, y);
}

// The window holds the pointer while a button is down, so a release outside
// still comes here. The window's class asks for double clicks: the second
// press of one comes as its own message.
void Button(HWND window, uint16_t bit, bool down, bool doubleClick, LPARAM point) {
  if (!WindowButton(bit, down, doubleClick, GET_X_LPARAM(point), GET_Y_LPARAM(point))) return;
  if (down && WindowHeldButtons() == bit) SetCapture(window);
  if (!down && WindowHeldButtons() == 0) ReleaseCapture();
}

// A notch is WHEEL_DELTA; a fine wheel turns by less, which adds up.
void Wheel(WPARAM wParam) {
  Win32Window.WheelTurn += GET_WHEEL_DELTA_WPARAM(wParam);
  const int notches = Win32Window.WheelTurn / WHEEL_DELTA;
  Win32Window.WheelTurn -= notches * WHEEL_DELTA;
  WindowWheel(notches);
}

// The system pointer is hidden while it is over the picture in graphics mode.
bool SetPointerShape(HWND window, LPARAM hit) {
  if (LOWORD(hit) != HTCLIENT || !Machine.GraphicsMode) return false;
  POINT point;
  if (!GetCursorPos(&point) || !ScreenToClient(window, &point)) return false;
  if (!WindowOverPicture(point.x, point.y)) return false;
  SetCursor(nullptr);
  return true;
}

}  // namespace

LRESULT CALLBACK GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      // The program's normal end runs once the message has been dealt with,
      // not inside the window procedure.
      MachineRequestClose();
      return 0;
    case WM_ENDSESSION:
      // Windows is shutting down or the player signs out: end as if closed,
      // settings saved.
      if (wParam) MachineRequestClose();
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      if (dc != nullptr) DrawDisplay(dc);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;   // painted whole, bars included: no flicker
    case WM_SIZE:
      WindowResized(LOWORD(lParam), HIWORD(lParam));
      WindowRedrawNeeded();
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_GETMINMAXINFO: {
      RECT smallest = {0, 0, ScreenWidth, ScreenHeight};
      AdjustWindowRectExForDpi(&smallest, WS_OVERLAPPEDWINDOW, FALSE, 0, GetDpiForWindow(window));
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMinTrackSize = {smallest.right - smallest.left, smallest.bottom - smallest.top};
      // No largest size but the system's own: a window may be made larger
      // than the screen (by another program, or across two monitors) and
      // its client area must then be what it is, not a size cut to fit.
      limits->ptMaxTrackSize = {LargestWindowSide, LargestWindowSide};
      return 0;
    }
    case WM_DPICHANGED: {
      // Moved to a screen of another scale: the size Windows suggests keeps
      // the window as large to the eye.
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SETCURSOR:
      if (SetPointerShape(window, lParam)) return TRUE;
      break;
    case WM_MOUSEMOVE:
      Motion(window, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_MOUSELEAVE:
      WindowPointerLeft();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      Button(window, LeftButton, true, message == WM_LBUTTONDBLCLK, lParam);
      return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      Button(window, RightButton, true, message == WM_RBUTTONDBLCLK, lParam);
      return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      Button(window, MiddleButton, true, message == WM_MBUTTONDBLCLK, lParam);
      return 0;
    case WM_LBUTTONUP:
      Button(window, LeftButton, false, false, lParam);
      return 0;
    case WM_RBUTTONUP:
      Button(window, RightButton, false, false, lParam);
      return 0;
    case WM_MBUTTONUP:
      Button(window, MiddleButton, false, false, lParam);
      return 0;
    case WM_MOUSEWHEEL:
      Wheel(wParam);
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the pointer (Alt+Tab, a system dialog).
      if (reinterpret_cast<HWND>(lParam) != window) WindowPointerTaken();
      return 0;
    case WM_KEYDOWN:
      KeyDown(wParam, lParam);
      return 0;
    case WM_SYSKEYDOWN:
      // F10 and the keys held with Alt are the machine's; Alt+F4 (which
      // closes the window) and Alt+Space stay Windows' own.
      if (wParam == VK_F4) break;
      if (KeyDown(wParam, lParam) || wParam == VK_F10) return 0;
      break;
    case WM_SYSKEYUP:
      // Alt alone would open the window menu and swallow the next key.
      if (wParam == VK_MENU || wParam == VK_F10) return 0;
      break;
    case WM_CHAR:
      Character(wParam);
      return 0;
    case WM_SYSCHAR:
      return 0;   // Alt with a key types nothing, and does not beep
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void PumpMessages() {
  if (InterlockedExchange(&Win32Window.ConsoleBreak, 0) != 0) WindowBreak();
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      MachineRequestClose();
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void WaitForMessages() {
  MsgWaitForMultipleObjectsEx(1, &Win32Window.WakeEvent, INFINITE, QS_ALLINPUT,
                              MWMO_INPUTAVAILABLE);
  PumpMessages();
}

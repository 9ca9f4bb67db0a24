// The window's messages, turned into machine input. Messages are taken only
// when the machine asks for input (at a mouse reading or a key read), so
// what the player does reaches the program at the same moments as a
// script's commands.
#include <windowsx.h>

#include "platform/win32/win32_keys.h"
#include "platform/win32/win32_window.h"

namespace {

// The largest side a window of the system can have.
constexpr LONG LargestWindowSide = 32767;

void Handed() { ++Win32Window.Poll.Input; }

bool Held(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

// Returns whether the key was the machine's (and so not Windows' own).
bool KeyDown(WPARAM virtualKey, LPARAM flags) {
  const bool repeat = (flags & (LPARAM(1) << 30)) != 0;
  const KeyTranslation key =
      TranslateVirtualKey(static_cast<uint16_t>(virtualKey), Held(VK_CONTROL), Held(VK_MENU));
  switch (key.Action) {
    case KeyAction::Codes:
      MachineQueueKey(key.Codes, key.Count);
      Handed();
      return true;
    case KeyAction::Break:
      MachinePressBreak();
      Handed();
      return true;
    case KeyAction::ToggleFullScreen:
      if (!repeat) ToggleFullScreen();
      return true;
    case KeyAction::None:
      break;
  }
  return false;
}

void Character(WPARAM character) {
  uint8_t codes[4];
  const int count = TranslateCharacter(static_cast<uint16_t>(character), codes, 4);
  for (int i = 0; i < count; ++i) MachineQueueKey(&codes[i], 1);
  if (count > 0) Handed();
}

bool OverPicture(int x, int y) { return PointOnPicture(CurrentPictureRect(), x, y); }

// Only motion of the real pointer moves the game's pointer: Windows also
// sends WM_MOUSEMOVE when nothing moved (a click, a window shown), and that
// must not undo a move the program made (the credits park it in a corner).
void Motion(HWND window, int x, int y) {
  if (!Win32Window.PointerInWindow) {
    TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, window, 0};
    TrackMouseEvent(&track);
    Win32Window.PointerInWindow = true;
  }
  if (Win32Window.PointerKnown && x == Win32Window.PointerX && y == Win32Window.PointerY) return;
  Win32Window.PointerKnown = true;
  Win32Window.PointerX = x;
  Win32Window.PointerY = y;
  MovePointerOver(CurrentPictureRect(), x, y);
  Handed();
}

// A press that starts outside the picture is ignored; a release always
// counts, so a drag that ends outside (the window holds the pointer while a
// button is down) still lets go.
void Press(HWND window, uint16_t bit, int x, int y) {
  if (!OverPicture(x, y)) return;
  if (Win32Window.Buttons == 0) SetCapture(window);
  Win32Window.Buttons |= bit;
  MachineSetButtons(Win32Window.Buttons);
  Handed();
}

void Release(uint16_t bit) {
  if ((Win32Window.Buttons & bit) == 0) return;
  Win32Window.Buttons &= uint16_t(~bit);
  MachineSetButtons(Win32Window.Buttons);
  Handed();
  if (Win32Window.Buttons == 0) ReleaseCapture();
}

// Another window took the pointer while buttons were down (Alt+Tab, a
// system dialog): their releases will never come here, so they count now.
void CaptureLost() {
  if (Win32Window.Buttons == 0) return;
  Win32Window.Buttons = 0;
  MachineSetButtons(0);
  Handed();
}

// The system pointer is hidden while it is over the picture in graphics mode.
bool SetPointerShape(HWND window, LPARAM hit) {
  if (LOWORD(hit) != HTCLIENT || !Machine.GraphicsMode) return false;
  POINT point;
  if (!GetCursorPos(&point) || !ScreenToClient(window, &point)) return false;
  if (!OverPicture(point.x, point.y)) return false;
  SetCursor(nullptr);
  return true;
}

}  // namespace

LRESULT CALLBACK GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      // The program's normal end runs once the message has been dealt with,
      // not inside the window procedure.
      Win32Window.CloseRequested = true;
      return 0;
    case WM_ENDSESSION:
      // Windows is shutting down or the player signs out: end as if closed,
      // settings saved.
      if (wParam) Win32Window.CloseRequested = true;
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
      Win32Window.RedrawNeeded = true;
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
      Win32Window.PointerInWindow = false;
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      Press(window, LeftButton, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      Press(window, RightButton, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      Press(window, MiddleButton, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONUP:
      Release(LeftButton);
      return 0;
    case WM_RBUTTONUP:
      Release(RightButton);
      return 0;
    case WM_MBUTTONUP:
      Release(MiddleButton);
      return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != window) CaptureLost();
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
  if (InterlockedExchange(&Win32Window.ConsoleBreak, 0) != 0) {
    MachinePressBreak();
    Handed();
  }
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      Win32Window.CloseRequested = true;
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (Win32Window.CloseRequested) {
    Win32Window.CloseRequested = false;
    MachineClose();
  }
}

void WaitForMessages(DWORD milliseconds) {
  MsgWaitForMultipleObjectsEx(1, &Win32Window.WakeEvent, milliseconds, QS_ALLINPUT,
                              MWMO_INPUTAVAILABLE);
  PumpMessages();
}

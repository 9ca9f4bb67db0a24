// The browser's events, queued until the program asks for input (at a mouse
// reading or a key read) and then turned into the window part's calls, so
// they reach the program at the same moments as a script's commands.
#include "platform/web/web_keys.h"
#include "platform/web/web_page.h"

namespace {

// A full queue drops the event: a program that has not asked for input for
// so long has stopped listening.
void Queue(const PageEvent& event) {
  if (Page.EventCount < PageEventQueueSize) Page.Events[Page.EventCount++] = event;
  HostInputArrived();
}

uint16_t ButtonBit(int button) {
  switch (button) {
    case 0: return LeftButton;
    case 1: return MiddleButton;
    case 2: return RightButton;
    default: return 0;
  }
}

constexpr KeyTranslation NoKey = {KeyAction::None, 0, {0, 0}};

// Browsers tell a wheel's turn in pixels, lines or pages, by amounts that
// differ between browsers and systems (a notch of a mouse's wheel is 50 to
// 200 pixels, or some lines), one event a notch; a touchpad sends many small
// turns. A turn of NotchPixels or more is one notch, and smaller ones add up.
constexpr int NotchPixels = 40, PixelMode = 0;

int WheelNotches(int delta, int mode) {
  if (delta == 0) return 0;
  const int direction = delta > 0 ? 1 : -1;
  if (mode != PixelMode || delta * direction >= NotchPixels) {
    Page.WheelRest = 0;
    return direction;
  }
  Page.WheelRest += delta;
  if (Page.WheelRest * direction < NotchPixels) return 0;
  Page.WheelRest -= direction * NotchPixels;
  return direction;
}

}  // namespace

void TakePageEvents() {
  for (int i = 0; i < Page.EventCount; ++i) {
    const PageEvent& event = Page.Events[i];
    switch (event.Kind) {
      case PageEventKind::Move: WindowPointerMoved(event.X, event.Y); break;
      case PageEventKind::Button:
        WindowButton(event.Button, event.Down, event.DoubleClick, event.X, event.Y);
        break;
      case PageEventKind::Touch: WindowTouch(event.Down, event.X, event.Y); break;
      case PageEventKind::Wheel: WindowWheel(event.Y); break;
      case PageEventKind::Key: WindowKey(event.Key); break;
    }
  }
  Page.EventCount = 0;
}

extern "C" {

void WebViewport(int width, int height) {
  WindowResized(width, height);
  HostInputArrived();   // a waiting program draws the picture again at its new size
}

void WebPointerMove(int x, int y) { Queue(PageEvent{PageEventKind::Move, false, 0, x, y, NoKey}); }

void WebPointerButton(int button, int down, int x, int y, int clicks) {
  const uint16_t bit = ButtonBit(button);
  if (bit != 0)
    Queue(PageEvent{PageEventKind::Button, down != 0, bit, x, y, NoKey, down != 0 && clicks >= 2});
}

void WebTouch(int down, int x, int y) {
  Queue(PageEvent{PageEventKind::Touch, down != 0, LeftButton, x, y, NoKey});
}

void WebWheel(int delta, int mode) {
  // The DOM counts a turn towards the player as positive.
  if (const int notches = WheelNotches(delta, mode))
    Queue(PageEvent{PageEventKind::Wheel, false, 0, 0, -notches, NoKey});
}

int WebKeyDown(const char* key, const char* code, int ctrl, int alt, int meta, int repeat) {
  const PageKey page = TranslateDomKey(key, code, ctrl != 0, alt != 0, meta != 0);
  if (page.Key.Action == KeyAction::ToggleFullScreen) {
    // In the key's own event: browsers grant full screen only there.
    if (!repeat) HostToggleFullScreen();
  } else if (page.Key.Action != KeyAction::None) {
    Queue(PageEvent{PageEventKind::Key, false, 0, 0, 0, page.Key});
  }
  return page.Suppress ? 1 : 0;
}

// The page is being left (the tab closed, the page reloaded or navigated
// away): the program ends as when the window is closed, settings saved.
void WebLeave() {
  MachineRequestClose();
  HostInputArrived();
}

int WebPendingInput() { return Page.EventCount + (Machine.CloseRequested != 0 ? 1 : 0); }

}  // extern "C"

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

// The text screen has no pointer: a swipe up or down of an eighth of the
// picture's height turns the page, a tap is Esc. On the picture a finger is
// the pointer and the left button.
void Touch(bool down, int x, int y) {
  if (down && !Machine.GraphicsMode) {
    Page.TouchOnText = true;
    Page.TouchStartY = y;
    return;
  }
  if (!down && Page.TouchOnText) {
    Page.TouchOnText = false;
    const int swipe = y - Page.TouchStartY, least = MachineWindow.Picture.Height / 8;
    const PcKey key = swipe <= -least  ? PcKey::PageDown
                      : swipe >= least ? PcKey::PageUp
                                       : PcKey::Escape;
    WindowKey(TranslateKey(key, false, false));
    return;
  }
  if (down) WindowPointerMoved(x, y);
  WindowButton(LeftButton, down, x, y);
}

}  // namespace

void TakePageEvents() {
  for (int i = 0; i < Page.EventCount; ++i) {
    const PageEvent& event = Page.Events[i];
    switch (event.Kind) {
      case PageEventKind::Move: WindowPointerMoved(event.X, event.Y); break;
      case PageEventKind::Button: WindowButton(event.Button, event.Down, event.X, event.Y); break;
      case PageEventKind::Touch: Touch(event.Down, event.X, event.Y); break;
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

void WebPointerButton(int button, int down, int x, int y) {
  const uint16_t bit = ButtonBit(button);
  if (bit != 0) Queue(PageEvent{PageEventKind::Button, down != 0, bit, x, y, NoKey});
}

void WebTouch(int down, int x, int y) {
  Queue(PageEvent{PageEventKind::Touch, down != 0, LeftButton, x, y, NoKey});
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

// The browser's events, queued for the machine: they reach the program only
// when it asks for input (at a mouse reading or a key read), at the same
// moments as a script's commands.
#include "platform/web/web_keys.h"
#include "platform/web/web_page.h"

namespace {

void Queue(const PageEvent& event) {
  // Moves in a row are one move: only the last place counts.
  if (event.Kind == PageEventKind::Move && Page.EventCount > 0 &&
      Page.Events[Page.EventCount - 1].Kind == PageEventKind::Move) {
    Page.Events[Page.EventCount - 1] = event;
  } else if (Page.EventCount < PageEventQueueSize) {
    Page.Events[Page.EventCount++] = event;
  } else if (event.Kind != PageEventKind::Key) {
    // Full: a program that has not asked for input for so long has stopped
    // listening; the pointer's last state still gets through.
    Page.Events[Page.EventCount - 1] = event;
  }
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

PageEvent MoveTo(int x, int y) {
  int px = 0, py = 0;
  PointToPicture(Page.Picture, ScreenWidth, ScreenHeight, x, y, px, py);
  return PageEvent{PageEventKind::Move, 0, {0, 0}, 0, px, py};
}

}  // namespace

extern "C" {

void WebViewport(int width, int height) {
  Page.ViewWidth = width;
  Page.ViewHeight = height;
  PlacePicture();
}

void WebPointerMove(int x, int y) { Queue(MoveTo(x, y)); }

// A press that starts outside the picture is ignored; a release always
// counts, so a drag that ends outside still lets go. A button event never
// moves the game's pointer: only real motion does.
void WebPointerButton(int button, int down, int x, int y) {
  const uint16_t bit = ButtonBit(button);
  if (bit == 0) return;
  if (down) {
    if (!PointOnPicture(Page.Picture, x, y)) return;
    Page.Buttons |= bit;
  } else {
    if ((Page.Buttons & bit) == 0) return;
    Page.Buttons &= uint16_t(~bit);
  }
  Queue(PageEvent{PageEventKind::Buttons, 0, {0, 0}, Page.Buttons, 0, 0});
}

void WebTouch(int down, int x, int y) {
  if (down && !Machine.GraphicsMode) {
    Page.TouchOnText = true;
    Page.TouchStartY = y;
    return;
  }
  if (!down && Page.TouchOnText) {
    Page.TouchOnText = false;
    // A swipe is an eighth of the picture's height or more.
    const int swipe = y - Page.TouchStartY, least = Page.Picture.Height / 8;
    const PcKey key = swipe <= -least  ? PcKey::PageDown
                      : swipe >= least ? PcKey::PageUp
                                       : PcKey::Escape;
    const KeyTranslation codes = TranslateKey(key, false, false);
    Queue(PageEvent{PageEventKind::Key, uint8_t(codes.Count), {codes.Codes[0], codes.Codes[1]},
                    0, 0, 0});
    return;
  }
  if (down) WebPointerMove(x, y);
  WebPointerButton(0, down, x, y);
}

int WebKeyDown(const char* key, const char* code, int ctrl, int alt, int meta, int repeat) {
  const PageKey page = TranslateDomKey(key, code, ctrl != 0, alt != 0, meta != 0);
  switch (page.Key.Action) {
    case KeyAction::Codes:
      Queue(PageEvent{PageEventKind::Key, uint8_t(page.Key.Count),
                      {page.Key.Codes[0], page.Key.Codes[1]}, 0, 0, 0});
      break;
    case KeyAction::Break:
      Queue(PageEvent{PageEventKind::Break, 0, {0, 0}, 0, 0, 0});
      break;
    case KeyAction::ToggleFullScreen:
      // In the key's own event: browsers grant full screen only there.
      if (!repeat) HostToggleFullScreen();
      break;
    case KeyAction::None:
      break;
  }
  return page.Suppress ? 1 : 0;
}

// The page is being left (the tab closed, the page reloaded or navigated
// away): the program ends as when the window is closed, settings saved.
void WebLeave() {
  Page.LeaveRequested = true;
  HostInputArrived();
}

int WebPendingInput() { return Page.EventCount + (Page.LeaveRequested ? 1 : 0); }

}  // extern "C"

void HandOverInput() {
  for (int i = 0; i < Page.EventCount; ++i) {
    const PageEvent& event = Page.Events[i];
    switch (event.Kind) {
      case PageEventKind::Move: MachineMovePointer(event.X, event.Y); break;
      case PageEventKind::Buttons: MachineSetButtons(event.Buttons); break;
      case PageEventKind::Key: MachineQueueKey(event.Codes, event.Count); break;
      case PageEventKind::Break: MachinePressBreak(); break;
    }
  }
  if (Page.EventCount > 0) ++Page.Handed;
  Page.EventCount = 0;
  if (Page.LeaveRequested) {
    Page.LeaveRequested = false;
    ++Page.Handed;
    MachineClose();
  }
}

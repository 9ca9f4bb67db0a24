// The page around the machine: the browser's events waiting for the
// program's next reading or key read, where the picture stands, and the
// counts that decide when the program yields. Only this backend's own files
// include it.
#pragma once

#include <cstdint>

#include "platform/machine/letterbox.h"
#include "platform/machine/machine.h"
#include "platform/web/web_host.h"

enum class PageEventKind : uint8_t { Move, Buttons, Key, Break };

struct PageEvent {
  PageEventKind Kind;
  uint8_t Count;        // a key: 1 code, or 2 for 0 and a scan code
  uint8_t Codes[2];
  uint16_t Buttons;     // buttons: the buttons held from now on
  int32_t X, Y;         // a move: the picture pixel under the pointer
};

inline constexpr int PageEventQueueSize = 512;

struct PageState {
  // The viewport in device pixels, and the 4:3 picture in it.
  int ViewWidth, ViewHeight;
  PictureRect Picture;
  bool PlacedGraphics;   // the mode the canvas was last placed for
  bool Placed;

  // Buttons whose press landed on the picture (a press beside it is ignored).
  uint16_t Buttons;
  // A finger on the text screen, and where it came down.
  bool TouchOnText;
  int TouchStartY;

  // Events from the browser, handed to the machine when it asks for input.
  PageEvent Events[PageEventQueueSize];
  int EventCount;
  bool LeaveRequested;   // the page is being left: the program's normal end

  // What the decision to yield looks at: pictures shown, events handed,
  // frames written, and the key queue's front, as they stood at the last poll.
  long Shown, ShownAtPoll;
  long Handed, HandedAtPoll;
  long WritesAtYield;
  int KeyFirstAtPoll, KeyCountAtPoll;
  int IdlePolls;   // polls in a row that brought nothing new
};

extern PageState Page;

// Makes the page the machine's backend.
void UsePageAsBackend();
// The picture: shown when it changed, and placed in the viewport.
void ShowPicture();
void ShowPictureChanges();
void PlacePicture();

// The browser's events (web_input.cpp). Pointer positions are in device
// pixels of the viewport; a button is the DOM's number (0 left, 1 middle,
// 2 right).
extern "C" {
void WebViewport(int width, int height);
void WebPointerMove(int x, int y);
void WebPointerButton(int button, int down, int x, int y);
// A finger (or a pen) comes down or lifts. On the picture it is the pointer
// and the left button; the text screen has no pointer, so there a swipe up or
// down turns the page (Page Down, Page Up) and a tap is Esc.
void WebTouch(int down, int x, int y);
// Returns whether the page's default action is suppressed.
int WebKeyDown(const char* key, const char* code, int ctrl, int alt, int meta, int repeat);
void WebLeave();
int WebPendingInput();
}
// Hands every waiting event to the machine (at a reading or a key read).
void HandOverInput();

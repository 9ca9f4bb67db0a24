// The page around the machine: how the canvas was last placed, a finger on
// the text screen, and what the page's tests ask of the program. The rest of
// what a window does is the machine's window part (platform/machine/window.h).
// Only this backend's own files include it.
#pragma once

#include <cstdint>

#include "platform/machine/window.h"
#include "platform/web/web_host.h"

// A browser event waiting for the program to ask for input, as page.js gave
// it: the page's own event queue, taken as a window takes its system's.
enum class PageEventKind : uint8_t { Move, Button, Touch, Key };
struct PageEvent {
  PageEventKind Kind;
  bool Down;             // a button or a finger
  uint16_t Button;       // LeftButton, RightButton or MiddleButton
  int X, Y;              // a move, a button, a finger: the viewport point
  KeyTranslation Key;    // a key: its codes, or the break key
};
inline constexpr int PageEventQueueSize = 512;

struct PageState {
  // The canvas's place in the viewport and the mode it was placed for.
  PictureRect Placed;
  bool PlacedGraphics;
  // A finger on the text screen, and where it came down.
  bool TouchOnText;
  int TouchStartY;
  // Events from the browser, taken when the program asks for input.
  PageEvent Events[PageEventQueueSize];
  int EventCount;
};

extern PageState Page;

// Makes the page the machine's backend.
void UsePageAsBackend();
// Draws the window part's picture into the canvas and places the canvas.
void ShowPicture();

// Passes the browser's waiting events to the window part (web_input.cpp).
void TakePageEvents();

// The browser's events (web_input.cpp), queued for the program. Pointer
// positions are in device pixels of the viewport; a button is the DOM's
// number (0 left, 1 middle, 2 right).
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
// Events (and a leave) still waiting for the program.
int WebPendingInput();
}

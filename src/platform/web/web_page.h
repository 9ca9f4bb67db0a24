// The page around the machine: how the canvas was last placed, the wheel's
// small turns, and what the page's tests ask of the program. The rest of
// what a window does is the machine's window part (platform/machine/window.h).
// Only this backend's own files include it.
#pragma once

#include <cstdint>

#include "platform/machine/window.h"
#include "platform/web/web_host.h"

// A browser event waiting for the program to ask for input, as page.js gave
// it: the page's own event queue, taken as a window takes its system's.
enum class PageEventKind : uint8_t { Move, Button, Touch, Wheel, Key };
struct PageEvent {
  PageEventKind Kind;
  bool Down;             // a button or a finger
  uint16_t Button;       // LeftButton, RightButton or MiddleButton
  int X, Y;              // a move, a button, a finger: the viewport point;
                         // the wheel: notches away from the player in Y
  KeyTranslation Key;    // a key: its codes, or the break key
  bool DoubleClick = false;   // a press: the second of a double click
};
inline constexpr int PageEventQueueSize = 512;

struct PageState {
  // The canvas's place in the viewport and the mode it was placed for.
  PictureRect Placed;
  bool PlacedGraphics;
  // The touchpad's turns of the wheel, in pixels, not yet a notch.
  int WheelRest;
  // Events from the browser, taken when the program asks for input.
  PageEvent Events[PageEventQueueSize];
  int EventCount;
};

extern PageState Page;

// Makes the page the machine's backend.
void UsePageAsBackend();
// Draws the window part's picture into the canvas and places the canvas.
void ShowPicture();
// Tells the page what the program last told the player.
void ShowStatus(const StatusWords& words);

// Passes the browser's waiting events to the window part (web_input.cpp).
void TakePageEvents();

// The browser's events (web_input.cpp), queued for the program. Pointer
// positions are in device pixels of the viewport; a button is the DOM's
// number (0 left, 1 middle, 2 right), and a press's clicks the DOM's count of
// them (its detail: 2 for the second press of a double click).
extern "C" {
void WebViewport(int width, int height);
void WebPointerMove(int x, int y);
void WebPointerButton(int button, int down, int x, int y, int clicks);
// A finger (or a pen) comes down or lifts (see WindowTouch).
void WebTouch(int down, int x, int y);
// The wheel turned: the DOM's deltaY and deltaMode (0 pixels, 1 lines, 2
// pages); on the text screen a notch is a line (see WindowWheel).
void WebWheel(int delta, int mode);
// Returns whether the page's default action is suppressed.
int WebKeyDown(const char* key, const char* code, int ctrl, int alt, int meta, int repeat);
void WebLeave();
// Events (and a leave) still waiting for the program.
int WebPendingInput();
}

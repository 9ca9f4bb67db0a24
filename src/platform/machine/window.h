// The window part of the machine: what every window does with the pointer,
// the keys and the picture, whatever system it runs on, written once for the
// SDL window, the Windows window and the page.
//
// A window backend turns its system's events into the calls under "events"
// below, and puts on its screen the pixels this part scales (Show). The rest
// is here: which buttons are held, that a press beside the picture is
// ignored, quick clicks, when the program waits and for what, and the one
// scaling rule, so that every window shows the same pixels at every size and
// a click lands on the picture pixel it is shown on.
#pragma once

#include <cstdint>

#include "platform/machine/key_codes.h"
#include "platform/machine/machine.h"
#include "platform/machine/player_status.h"

// Where the picture stands in a window: the largest 4:3 rectangle, centred,
// with black bars on the other sides.
struct PictureRect {
  int X, Y, Width, Height;
};
PictureRect LetterboxRect(int width, int height);

// A window's drawing area when it opens: the 4:3 picture three times as wide
// as the screen page.
inline constexpr int WindowStartWidth = 3 * ScreenWidth, WindowStartHeight = WindowStartWidth * 3 / 4;

// What the window's system does for the window part.
struct WindowSystem {
  // Turns every event that has arrived into the calls under "events".
  void (*TakeEvents)();
  // Waits until an event arrives or the break key is pressed. A system that
  // a signal cannot wake may return sooner (every 100 ms at most).
  void (*WaitForInput)();
  // Waits for the display's next frame.
  void (*WaitForFrame)();
  // Puts MachineWindow.Picture's pixels (WindowPixels or WindowIndices) on
  // the screen, black around them.
  void (*Show)();
  // The process is about to end with this code.
  void (*Ending)(int exitCode);
  // Tells the player what the program reported, in the system's own place
  // for it (a title). Called at once, also while the program works.
  void (*ShowStatus)(const StatusWords& words);
};

struct MachineWindowState {
  WindowSystem System;
  // The window's drawing area in its own pixels, and the picture in it.
  int Width, Height;
  PictureRect Picture;
  bool RedrawNeeded;   // the window lost what it showed, or changed its size

  // The real pointer where the system last reported it, in the window's
  // pixels, and the buttons whose press landed on the picture: those the
  // program holds, and those pressed on the text screen, which it does not
  // read (their release is Esc).
  bool PointerInside, PointerKnown;
  int PointerX, PointerY;
  uint16_t Buttons, TextPresses;
  // Since the last press the player has done nothing but move the pointer
  // and let go; and whether that press came on a graphics screen.
  bool PressWithoutKey, PressOnGraphics;
  // A finger on the text screen, and where it came down.
  bool TouchOnText;
  int TouchStartY;

  // What decides when to wait: events taken and pictures shown, and how the
  // program stood at the last reading (see window_wait.cpp).
  long Input, Shown;
  long InputAtReading, ShownAtReading, WritesAtWait;
  int KeyFirstAtReading, KeyCountAtReading;
  int QuietReadings;   // readings in a row that brought nothing new
};

extern MachineWindowState MachineWindow;

// Makes the window the machine's backend. A window keeps every press, unlike
// a DOS driver: a quick click between two frames still counts.
void UseWindowAsBackend(const WindowSystem& system);

// ---- events, as the window's system reports them --------------------------
// Points are in the window's pixels. Nothing reaches the program before it
// asks for input: TakeEvents runs only then.

// The drawing area's size; the picture is placed again when it changed.
void WindowResized(int width, int height);
// The window must be drawn again (it was uncovered, or its surface lost).
void WindowRedrawNeeded();
// The real pointer moved here: the program's pointer goes to the picture
// pixel shown there, clamped to the picture's edge. A report of the place it
// already had (a system may send one for a click) moves nothing, so a place
// the program gave the pointer stays until the real pointer moves.
void WindowPointerMoved(int x, int y);
void WindowPointerLeft();
// A button (LeftButton, RightButton, MiddleButton) goes down or up at a
// point. A press that starts beside the picture is ignored; a release always
// counts, so a drag that ends in the bars still lets go. A button event
// never moves the pointer. The text screen reads no mouse: a click there (a
// press on the picture, then its release) is Esc, and the help it shows
// returns. The second press of a double click (doubleClick, as the system
// counts them), with no key or wheel between, belongs to its first: after
// one on a graphics screen that opened the text screen, or one on the text
// screen that leaves it, it is nothing on either screen. Returns whether
// the held buttons (WindowHeldButtons) changed.
bool WindowButton(uint16_t button, bool down, bool doubleClick, int x, int y);
// The buttons the window holds: for the program, or on the text screen.
uint16_t WindowHeldButtons();
// The wheel turned this many notches away from the player (positive) or
// towards. On the text screen each notch is a line, as the help reads the
// Up and Down keys; the graphics screens read no wheel.
void WindowWheel(int notches);
// A finger (or a pen) comes down or lifts at a point. On the graphics
// screen it is the pointer and the left button. The text screen has no
// pointer: there a swipe up or down of an eighth of the picture's height
// turns the page (Page Down, Page Up) and a tap is Esc, as a click is.
void WindowTouch(bool down, int x, int y);
// Another window took the pointer while buttons were held: their releases
// will never come, so they are let go now.
void WindowPointerTaken();
// A key press as the shared key table translates it: its codes are queued,
// the break key is pressed. Returns the key's action: the system switches
// full screen itself.
KeyAction WindowKey(const KeyTranslation& key);
// Codes typed as text (TranslateText), one key each.
void WindowTyped(const uint8_t* codes, int count);
// The break key from outside the window (the terminal's Ctrl+C).
void WindowBreak();
// (The player closing the window is MachineRequestClose: the program's
// normal end runs once the events have been taken.)

// ---- the picture -----------------------------------------------------------

// The one scaling rule. Along one axis, the picture's `size` pixels stand in
// `extent` window pixels; window pixel `offset` (from the picture's edge)
// shows picture pixel floor(offset * size / extent). Both the pixels a window
// shows and where a click lands follow it.
int PicturePixelAt(int offset, int extent, int size);
// The graphics screen's pixel under a window point (the pointer lives
// there, in either mode), clamped into the picture; returns whether the
// point lies on the picture at all.
bool WindowPictureAt(int x, int y, int& pictureX, int& pictureY);
bool WindowOverPicture(int x, int y);
// Whether the system's own pointer is hidden: over the picture in graphics
// mode, where the program draws its own.
bool WindowHidesPointer();
// The display scaled by the rule to MachineWindow.Picture's size, as 32-bit
// colours, or as colour indices to show with DisplayColours. Rows of `pitch`
// words or bytes.
void WindowPixels(uint32_t* pixels, int pitch, PixelOrder order);
void WindowIndices(uint8_t* pixels, int pitch);

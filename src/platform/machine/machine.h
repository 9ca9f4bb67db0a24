// The imaginary PC behind platform.h, written once for every backend: its
// display (screen page and colour registers), its mouse driver, its key queue,
// its 80 x 25 text console, the break key and the close request.
//
// The machine knows no window, browser, script or file. A backend turns its
// own input into the calls under "input" below, passes it on only when the
// machine asks (at a mouse reading, and at a key read from an empty queue),
// shows the machine's picture and decides when to wait. So every backend runs
// on the same clock as the headless runner, and any session can be written
// down as a script and played again.
#pragma once

#include <csignal>
#include <cstddef>
#include <cstdint>

#include "platform/machine/colours.h"
#include "platform/platform.h"

inline constexpr int PageBytes = ScreenWidth * ScreenHeight;
inline constexpr int TextPixelWidth = TextColumns * 8, TextPixelHeight = TextRows * 16;

// Light grey on black: the colours of a freshly started text console.
inline constexpr uint8_t StartUpAttribute = 0x07;

// A fresh driver's ranges, in its own 640 x 200 coordinates; the program sets
// its own with functions 7 and 8.
inline constexpr int16_t DriverMaxX = 639, DriverMaxY = 199;
inline constexpr uint16_t DriverButtonCount = 3;
inline constexpr uint16_t LeftButton = 1, RightButton = 2, MiddleButton = 4;

inline constexpr int KeyQueueSize = 256;
// The console lines kept for a backend to show at the end (a sign-off, a
// run-time error report): the last few, each cut to this many characters.
inline constexpr int KeptLines = 8, KeptLineLength = 160;
inline constexpr int PointerQueueSize = 64;

struct TextCell {
  uint8_t Character, Attribute;   // attribute: background * 16 + text colour
};

// When the machine asks its backend for input.
enum class InputMoment {
  Reading,   // the program reads the mouse (driver function 3)
  KeyRead,   // the program reads a key and the queue is empty
};

// What the backend does for the machine. Every hook may be null.
struct MachineBackend {
  // Pass on the input that has arrived. At a key read the machine asks
  // again and again until a key is queued or the break key is pending, so the
  // hook may wait for input; at a reading it should not wait long.
  void (*TakeInput)(InputMoment moment);
  // A finished frame stands in the screen page: show it when it changed.
  void (*FrameWritten)();
  // The process is about to end with this code.
  void (*Ending)(int exitCode);
  // The program reported a new status (Machine.Status) for the player.
  void (*StatusChanged)();
};

// One pointer event waiting for a reading (see KeepQuickClicks).
struct PointerEvent {
  bool IsMove;
  int32_t X, Y;       // a move: where the pointer went
  uint16_t Buttons;   // a button change: the buttons held from now on
};

struct MachineState {
  // Display.
  bool GraphicsMode;
  uint8_t ScreenMemory[PageBytes];
  uint8_t ColorRegisters[768];   // 256 x (red, green, blue), 6-bit
  long ScreenWrites;             // finished frames so far

  // Text console; the cursor counts from 1.
  TextCell Cells[TextRows][TextColumns];
  int CursorColumn, CursorRow;
  uint8_t Attribute;

  // Mouse driver. The pointer is where the input put it; readings report
  // it clamped to the ranges.
  bool MousePresent;
  int32_t PointerX, PointerY;
  uint16_t Buttons;
  int16_t MinX, MaxX, MinY, MaxY;
  // A DOS driver reports only the state at the moment of a reading, so a
  // press and release between two readings leave no trace. With this set
  // (the window, the page) pointer input waits in a queue and each reading
  // takes at most one change of the buttons: every press counts.
  bool KeepQuickClicks;
  PointerEvent PointerQueue[PointerQueueSize];
  int PointerQueued;

  // Key queue, whole keys only.
  uint8_t Keys[KeyQueueSize];
  int KeyFirst, KeyCount;

  // The last lines written with ConsoleWriteLine, oldest first.
  char Lines[KeptLines][KeptLineLength + 1];
  int LinesKept;

  // The break key: set by input, or by a signal handler; takes effect at the
  // next key read or console write.
  volatile std::sig_atomic_t BreakPending;
  void (*CloseHandler)();
  bool Closing;
  // A close asked for from outside the window (by a signal handler): taken
  // at the next input moment.
  volatile std::sig_atomic_t CloseRequested;

  // What the program last told the player (ReportStatus), if anything.
  StatusReport Status;
  bool StatusReported;

  MachineBackend Backend;
};

extern MachineState Machine;

// Everything as at power-on: text mode, blank text screen, registers and
// screen page 0, a mouse driver with its fresh ranges and the pointer at (0, 0),
// no buttons, no keys, no break, no close handler, no recorder, no status. The backend
// and the quick-click setting are kept.
void MachineReset();
void MachineSetBackend(const MachineBackend& backend);

// ---- input, passed on by the backend ------------------------------------

void MachineMovePointer(int32_t x, int32_t y);
void MachineSetButtons(uint16_t buttons);
// Appends one key's codes (one, or 0 and a scan code); a full queue drops the
// whole key. Returns whether it was queued.
bool MachineQueueKey(const uint8_t* codes, int count);
void MachinePressBreak();
// The player closes the window: runs the program's close handler (its normal
// end). A second close while the first is being handled is ignored.
void MachineClose();
// The same close, asked for where input cannot be handed over (a signal
// handler may call it): the machine takes it at its next input moment,
// after the backend's own input.
void MachineRequestClose();

// ---- for backends and tests -----------------------------------------------

// Asks the backend for input at this moment, then takes a requested close.
void MachineTakeInput(InputMoment moment);
// A close asked for (MachineRequestClose) runs now.
void MachineTakeRequestedClose();
bool MachineKeyQueueEmpty();
// Ends the process with "^C" and code 255 when the break key is pending.
void MachineCheckBreak();
void MachineClearTextScreen();
// A console line written with ConsoleWriteLine: 0 the last one, 1 the one
// before, ...; nullptr beyond those kept.
const char* MachineConsoleLine(int back);

// ---- the display, for backends that show it ----------------------------
// (A window shows it through the machine's window part, window.h.)

// The picture the display shows now: ScreenWidth x ScreenHeight colour
// indices through the 256 registers in graphics mode; in text mode the cells
// drawn with the game's 8 x 16 font, TextPixelWidth x TextPixelHeight, as
// indices 0..15 of the text colours.
int DisplayWidth();
int DisplayHeight();
void DisplayIndices(uint8_t* pixels, int pitch);
// The colour of each index, 8 bits a component.
void DisplayColours(uint8_t colours[256][3]);
enum class PixelOrder { Argb, Abgr };   // 32-bit words; Abgr is R, G, B, A in memory
void DisplayPixels(uint32_t* pixels, int pitch, PixelOrder order);
// Whether the display would show something other than it did when
// DisplayShown was last called (always true before the first call).
bool DisplayChanged();
void DisplayShown();
// Forgets what was shown, so the next DisplayChanged is true.
void DisplayInvalidate();

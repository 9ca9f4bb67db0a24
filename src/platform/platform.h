// The seam between the game and the machine it runs on.
//
// The game is written against a small imaginary PC: an indexed 320 x 200
// display with 256 colour registers, a mouse driver called with four words,
// a keyboard queue of byte codes and an 80 x 25 text console. The machine
// (platform/machine) provides these few calls once, for every backend (the
// SDL window, the Windows window, the web page, the headless script runner),
// and nothing above this header knows which backend is running.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- the machine's sizes ---------------------------------------------------

inline constexpr int ScreenWidth = 320, ScreenHeight = 200;   // the graphics mode
inline constexpr int TextColumns = 80, TextRows = 25;         // the text console

// ---- display -------------------------------------------------------------

// Switch to the indexed ScreenWidth x ScreenHeight mode. The screen page keeps what it held;
// the caller clears it.
void VideoGraphicsMode();
// Back to the text mode the program started in: blank text screen, cursor at
// the top left, the start-up text colours.
void VideoTextMode();
// The 64000 bytes that the display shows in graphics mode, one colour index
// per pixel, rows from the top. Valid for the whole run.
uint8_t* VideoScreenMemory();
// Program one colour register; components are 6-bit (0..63, higher bits
// ignored). Shows at once on every pixel of that index.
void VideoSetColorRegister(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
// A finished picture now stands in the screen page; the backend may show it
// (at most once per display refresh).
void VideoScreenWritten();

// ---- mouse driver --------------------------------------------------------

// Whether a mouse driver is installed.
bool MouseDriverPresent();
// One driver call on the four words AX, BX, CX, DX (function number in AX),
// each in and out, as the driver's registers. Functions: 0 reset, 3 read
// position (CX, DX) and buttons (BX bit mask), 4 set position (CX, DX),
// 7 horizontal range (CX..DX), 8 vertical range.
void MouseDriverCall(uint16_t& ax, uint16_t& bx, uint16_t& cx, uint16_t& dx);

// ---- keyboard queue ------------------------------------------------------

// Whether a key code is waiting. Never blocks for long and never consumes.
bool KeyWaiting();
// Takes the next key code, waiting for one if the queue is empty. Extended
// keys arrive as two codes: 0, then the scan code.
uint8_t ReadKeyCode();

// ---- text console (80 x 25, columns and rows from 1) ---------------------

void ConsoleClear();
void ConsolePlaceCursor(int column, int row);
void ConsoleSetTextColor(uint8_t color);       // 0..15
void ConsoleSetBackground(uint8_t color);      // 0..7
void ConsoleWrite(const char* text, size_t length);
// Text, then carriage return and line feed. The line also goes to standard
// output (with a plain line feed), so a player who started the game from a
// terminal sees it after the window has closed. ConsoleWrite stays on the
// text screen only.
void ConsoleWriteLine(const char* text);

// ---- what the player is told beside the picture ---------------------------
// The picture says little in words: whose turn it is, who won, which screen
// this is. The screens report it here whenever it changes, and each backend
// shows it in its own place (a window's title, the page's title and a live
// region for screen readers) or nowhere. A report reads no input and draws
// nothing.

enum class PlayerStatus : uint8_t {
  Starting,         // before the menu: the intro
  Menu,
  Settings,         // the settings view, and the credits shown from it
  Help,             // the help's text screen
  YourTurn,
  ComputerMoving,
  YouWon,
  ComputerWon,
  Draw,
};

struct StatusReport {
  PlayerStatus Status;
  // The settings of the game in progress, or of the one Play would start.
  int16_t Columns, Rows, WinLength, Level;
  // The columns of the player's and the computer's last moves, for the turn
  // that led to this status; 0 for a move not made (a game's first turn).
  int16_t YourColumn, ComputerColumn;
  bool operator==(const StatusReport&) const = default;
};

void ReportStatus(const StatusReport& report);

// ---- process -------------------------------------------------------------

[[noreturn]] void EndProcess(int exitCode);
// What runs when the player closes the window: the program's normal end
// (it must end the process). The backend calls it from inside a mouse
// reading, a key test or a key read, never from anywhere else.
void SetCloseHandler(void (*handler)());

// ---- console break key -----------------------------------------------------
// Ctrl+C (in the window or the terminal) is the break key: at the next key
// read or console write the backend writes "^C" and ends with exit code 255.

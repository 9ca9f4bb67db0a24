// State and helpers shared by the screens' own files; not for other modules.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/board.h"

// True once StartUp has acquired the pages, so a close knows ShutDown applies.
bool PagesAcquired();
// Where StartUp gets each page's 64000 bytes (malloc); tests swap in a
// failing one to reach the out-of-memory stop.
extern void* (*AllocatePage)(size_t size);

// One menu frame's input and the view it is in.
struct MenuFrame {
  int16_t X, Y;
  bool Button;           // down at this frame's reading
  bool PreviousButton;   // down at the reading before
  bool Click;            // released between the two readings
  bool MainView;
  bool QuitRequest;
};

inline constexpr uint8_t EscKey = 27;   // leaves the menu and the help viewer
inline constexpr uint8_t SettingsBackColor = 163;
inline constexpr int16_t PointerSprite = 5;

// Draws a button normal or highlighted by whether the pointer is in its hit
// box; true when the button is hit and this frame has a click, so the caller
// runs the action before the next button is drawn.
bool MenuButton(const MenuFrame& frame, uint16_t left, uint16_t top, uint16_t right,
                uint16_t bottom, int16_t normalSprite, int16_t normalX, int16_t normalY,
                int16_t highSprite, int16_t highX, int16_t highY);
void FillBackPage(uint8_t color);
void SettingsView(MenuFrame& frame);
// The credits picture, shown until a button or a key; updates the frame's
// pointer and button as its wait leaves them.
void ShowCredits(MenuFrame& frame);
// The plies a level searches; a level outside the table takes the nearest one.
uint8_t DepthForLevel(int16_t level);

// ---- game screen ----------------------------------------------------------

extern int16_t GameResult;   // -1 running, 0 or 1 the winner, 2 a draw
extern int16_t BoardLeft;
extern bool DropArmed;
extern bool MarkPending;

// The computer's whole move inside a game frame.
void ComputerMove();
// Sets GameResult after side has moved: a win first, then a full board.
void DecideOutcome(uint8_t side);
// Ends the run (exit 1, no ShutDown) when Board or LineScore differ from the
// copies taken before the search.
void CheckSearchLeftPosition(const BoardTable& boardCopy, const ScoreTable& scoresCopy);
// Drops the computer's piece; a full column ends the run after ShutDown with
// "error" and exit code 1.
void DropComputerPiece(int16_t column);

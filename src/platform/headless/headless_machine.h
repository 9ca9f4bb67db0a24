// The state behind the headless backend, shared by its source files only.
#pragma once

#include <csignal>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/headless/headless_state.h"

inline constexpr int TextColumns = 80, TextRows = 25;
inline constexpr uint8_t StartAttribute = 7;   // light grey on black
// A fresh driver's ranges, in its own 640 x 200 coordinates.
inline constexpr int16_t DriverMaxX = 639, DriverMaxY = 199;

struct HeadlessMachine {
  uint8_t ScreenMemory[64000];
  uint8_t Registers[768];
  bool Graphics;
  long ScreenWrites;

  TextCell Cells[TextRows][TextColumns];   // [row][column], from 0
  int CursorColumn, CursorRow;             // from 1
  uint8_t Attribute;

  bool MousePresent;
  int32_t HandX, HandY;
  uint16_t Buttons;
  int16_t MinX, MaxX, MinY, MaxY;

  std::deque<uint8_t> Keys;

  std::vector<ScriptCommand> Commands;
  size_t NextCommand;
  int32_t ReadsLeft;

  void (*CloseHandler)();
};

extern HeadlessMachine Machine;
extern volatile std::sig_atomic_t BreakPending;

enum class TakeFor { Reading, Key };
// Runs script commands until the request in hand can be answered; ends the
// process when the script runs out first.
void TakeCommands(TakeFor purpose);
// Ends the process with "^C" when the break key was pressed.
void CheckBreak();
void ResetTextScreen();

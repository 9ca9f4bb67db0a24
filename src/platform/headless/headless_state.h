// The headless runner: the machine driven by a script, open to tests. The
// game itself sees only platform.h; tests (of any module) use these calls to
// set the machine up, drive it and read it back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/machine.h"

// ---- scripts ---------------------------------------------------------------

enum class ScriptCommandKind : uint8_t {
  NoMouse, Mouse, Down, Up, Key, Reads, Screen, Dump, Text, Close, Break
};

struct ScriptCommand {
  ScriptCommandKind Kind;
  int Line;                    // line of the script, from 1
  int32_t X = 0, Y = 0;        // Mouse: the position; Reads: X is the count
  std::vector<uint8_t> Keys;   // Key: the codes, in order
  std::string File;            // Screen, Dump, Text: the file to write
};

struct ScriptError {
  int Line = 0;
  std::string Reason;
};

// Parses a whole script. Any byte sequence is accepted as input: the answer
// is either true with the commands, or false with the first faulty line.
bool ParseScript(std::string_view text, std::vector<ScriptCommand>& commands,
                 ScriptError& error);
// "headless: bad script: line N: REASON"
std::string ScriptErrorMessage(const ScriptError& error);

// ---- the machine -------------------------------------------------------------

// Everything as at process start: the machine powered on (text mode, blank
// text screen, registers and screen page 0, a mouse driver with its fresh
// ranges, no buttons, no keys, no close handler, no break pending), driven
// by an empty script.
void HeadlessReset();
// Parses the script and makes it the clock (the machine is not otherwise
// reset). A leading nomouse takes effect at once. False, with the error,
// leaves the previous script in place.
bool HeadlessLoadScript(std::string_view text, ScriptError& error);
// Parses more commands and puts them after the ones not yet taken.
bool HeadlessAppendScript(std::string_view text, ScriptError& error);
size_t HeadlessCommandsLeft();
int32_t HeadlessReadsLeft();

bool HeadlessGraphicsMode();
const uint8_t* HeadlessRegisters();   // 256 x (red, green, blue), 6-bit
long HeadlessScreenWrites();          // VideoScreenWritten calls so far

TextCell HeadlessTextCell(int column, int row);   // both from 1
int HeadlessCursorColumn();
int HeadlessCursorRow();
uint8_t HeadlessTextAttribute();

struct MouseRanges {
  int16_t MinX, MaxX, MinY, MaxY;
};
void HeadlessSetMousePresent(bool present);
// Where the input puts the pointer (readings clamp it to the ranges).
void HeadlessSetMouse(int32_t x, int32_t y);
void HeadlessSetButtons(uint16_t mask);   // bit 0 left, 1 right, 2 middle
MouseRanges HeadlessMouseRanges();

void HeadlessQueueKeys(const uint8_t* codes, size_t count);

// The break key: pressed now, it takes effect at the next key read or
// console write. InstallBreakKey makes SIGINT press it.
void HeadlessRequestBreak();
void HeadlessInstallBreakKey();

// What the script's screen, dump and text commands write; false when the
// file cannot be written.
bool HeadlessWriteScreenPng(const char* path);
bool HeadlessWriteDump(const char* path);
bool HeadlessWriteText(const char* path);

// The runner's whole main: reads the script (argv[1], or standard input),
// refuses a bad one with exit code 2, then runs the program, which ends the
// process itself.
int HeadlessMain(int argc, char** argv, void (*program)());

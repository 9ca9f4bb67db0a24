// The headless runner: the machine driven by a script. The game itself sees
// only platform.h; tests (of any module) set the machine up here, drive it
// with the machine's own input calls, as every backend does, and read it back
// from its state (machine.h).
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

// The terminal's Ctrl+C presses the break key (SIGINT).
void HeadlessInstallBreakKey();

// Opens a file by its UTF-8 name, as open does (on Windows by its UTF-16
// name, which any name fits).
int HeadlessOpen(const char* path, int flags, int mode = 0666);

// What the script's screen, dump and text commands write; false when the
// file cannot be written.
bool HeadlessWriteScreenPng(const char* path);
bool HeadlessWriteDump(const char* path);
bool HeadlessWriteText(const char* path);

// The runner's whole main: reads the script (argv[1], or standard input),
// refuses a bad one with exit code 2, then runs the program, which ends the
// process itself.
int HeadlessMain(int argc, char** argv, void (*program)());

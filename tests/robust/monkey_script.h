// A monkey player for the headless runner: long random scripts of pointer
// moves all over the screen and past its edges, presses and releases of
// every length, drags, random keys (extended ones too, Esc rarely), with a
// lean toward the buttons so that every screen is visited.
#pragma once

#include <cstdint>
#include <string>

struct MonkeySettings {
  int Columns, Rows, WinLength, Level;
  bool ComputerStarts;
};

// The settings that clicking SteerTo's arrows gives: raising WinLength
// pushes Columns and Rows up to it.
MonkeySettings SteeredSettings(const MonkeySettings& wanted);

// From the main menu of a fresh start (just after the intro): opens the
// settings view, drives every setting to its lowest value with more clicks
// than it can take, then up to the wanted ones, and goes back to the menu.
std::string SteerTo(const MonkeySettings& wanted);

// The readings a script grants: the sum of its reads commands.
long ReadsIn(const std::string& script);

struct MonkeyScript {
  std::string Text;
  long Frames = 0;   // readings the script grants
};

// Ends the intro, steers to the given settings, then plays at random for
// about the given number of frames and closes the window. Every
// MarkEvery frames, and just before the close, it writes a text screen
// named "mark-N.txt" (N the frames granted so far; "mark-end.txt" last),
// so a run that ends early shows how far it came.
inline constexpr long MarkEvery = 1000;
MonkeyScript MakeMonkeyScript(uint32_t seed, long frames, const MonkeySettings& start);

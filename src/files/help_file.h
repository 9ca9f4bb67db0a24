// Reading the help text "help.txt" for the help viewer.
//
// A line ends at a carriage return; a line feed right after it belongs to the
// line end, anywhere else it is an ordinary character. The text ends at the
// end of the file or at the first Ctrl-Z (1Ah); nothing after a Ctrl-Z is
// ever returned. Errors after a successful open end the program through the
// run-time I/O check.
//
// The viewer reads the text from the top on every key. The lines it can
// show are read once, when the file opens (and again if the file changes),
// so a key costs no reading whatever the size of the file; lines after
// them are read from the file when asked for.
#pragma once

#include <cstddef>

enum class HelpOpenResult {
  Opened,      // open for reading, positioned at the start
  Missing,     // there is no "help.txt"
  Unreadable,  // "help.txt" exists but cannot be read; it must not be replaced
};

// Opens "help.txt" for reading (closing it first if it was open).
HelpOpenResult OpenHelpFile();
// Creates "help.txt" holding "No help available!" and CR LF (20 bytes),
// whole or not at all. Never replaces an existing file.
void CreateHelpFile();
// Back to the start of the open help file.
void RewindHelpFile();
// True at the end of the file or when the next byte is a Ctrl-Z.
bool HelpTextEnded();
// Longest line kept; the rest of a longer line is skipped.
inline constexpr int HelpLineLength = 255;
// Reads one line into line (NUL-terminated) and returns its length.
int ReadHelpLine(char line[HelpLineLength + 1]);
void CloseHelpFile();

// Lines read when the file opens: the viewer shows 24 rows from a scroll
// position of at most 220, so lines 1 to 244 only.
inline constexpr int HelpLinesKept = 244;
// Bytes read from the file at a time.
inline constexpr size_t HelpReadChunk = 65536;

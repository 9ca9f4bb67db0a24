// The help text as the game ships it: every line ending in CR LF, and nothing
// the help screen could not show.
#pragma once

#include <string>

// The viewer never shows a line after the 244th, and writes 80 columns.
inline constexpr int HelpMaxLines = 244;
inline constexpr int HelpMaxLineLength = 79;

// Converts any mix of LF, CR LF and CR line ends into CR LF (a last line
// without one gets one). Refuses text with too many or too long lines, bytes
// outside printable ASCII, and control characters: returns false with a
// message naming the line.
bool ConvertHelpText(const std::string& text, std::string& converted, std::string& error);

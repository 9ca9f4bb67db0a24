/*
 * Copies help text byte by byte into CR LF lines, with a running line number and length that
 * decide when to refuse and which line the message names; a refusal also empties the partial
 * result.
 */
#include "help_text.h"

bool ConvertHelpText(const std::string& text, std::string& converted, std::string& error) {
  converted.clear();
  error.clear();
  int line = 1, length = 0;
  bool open = false;   // a line has started and not been ended yet
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(line) + ": " + why;
    converted.clear();
    return false;
  };
  auto endLine = [&]() {
    converted += "\r\n";
    ++line;
    length = 0;
    open = false;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\r' || c == '\n') {
      if (line > HelpMaxLines)
        return fail("the help screen shows only " + std::to_string(HelpMaxLines) + " lines");
      endLine();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      continue;
    }
    if (c >= 0x80) return fail("byte " + std::to_string(c) + " is not plain ASCII");
    if (c < 0x20 || c == 0x7F)
      return fail("control character " + std::to_string(c) + " would not show as text");
    if (line > HelpMaxLines)
      return fail("the help screen shows only " + std::to_string(HelpMaxLines) + " lines");
    if (++length > HelpMaxLineLength)
      return fail("longer than " + std::to_string(HelpMaxLineLength) + " characters");
    converted += static_cast<char>(c);
    open = true;
  }
  // After a final line end nothing is open, so no blank line is added and empty text stays empty.
  if (open) endLine();
  return true;
}

/*
 * Parses the font text line by line into rows of bits. HeaderCode tells glyph headers from other
 * lines; a header picks the current glyph, and the lines after it fill that glyph's 16 rows from
 * the top. Glyphs may come in any order, but each code from 0x20 to 0x7E must appear exactly once.
 * The first problem ends the parse with a message.
 */
#include "platform/font/font_text.h"

#include <cstring>
#include <string_view>

namespace {

bool IsBlank(std::string_view line) {
  for (char c : line)
    if (c != ' ' && c != '\t') return false;
  return true;
}

std::string Hex(int code) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s = "0x";
  s += digits[(code >> 4) & 15];
  s += digits[code & 15];
  return s;
}

// "glyph 0xHH [label]": returns the code, or -1 when the line is no header,
// or -2 when it is a header with an unusable code.
int HeaderCode(std::string_view line) {
  // -1 lets the caller go on to try the line as a row, so "glyphs" ends up as an unexpected line,
  // while a bare "glyph" followed by a space is a bad header.
  if (line.substr(0, 5) != "glyph") return -1;
  std::string_view rest = line.substr(5);
  if (rest.empty() || (rest[0] != ' ' && rest[0] != '\t')) return -1;
  size_t start = rest.find_first_not_of(" \t");
  if (start == std::string_view::npos) return -2;
  rest = rest.substr(start);
  size_t end = rest.find_first_of(" \t");
  std::string_view token = rest.substr(0, end);
  // Exactly two hex digits are required, which keeps the code within 0 to 255; for "0x41" the loop
  // below gives 4 * 16 + 1 = 65.
  if (token.size() != 4 || token[0] != '0' || (token[1] != 'x' && token[1] != 'X')) return -2;
  int code = 0;
  for (char c : token.substr(2)) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
    if (digit < 0) return -2;
    code = code * 16 + digit;
  }
  return code;
}

}  // namespace

bool ParseFontText(const char* text, size_t length, FontText& font, std::string& error) {
  std::memset(&font, 0, sizeof font);
  int firstLine[GlyphCount] = {};  // line of each glyph's header, 0 = not seen
  int current = -1;                // glyph being read, as an index
  int currentLine = 0;
  int rowsRead = 0;
  auto fail = [&](int lineNumber, const std::string& what) {
    error = "line " + std::to_string(lineNumber) + ": " + what;
    return false;
  };
  // Needs a current glyph, so callers check that current is not negative first.
  auto incomplete = [&](int lineNumber) {
    return fail(lineNumber, "glyph " + Hex(current + FirstGlyphCode) + " (line " +
                                std::to_string(currentLine) + ") has only " +
                                std::to_string(rowsRead) + " of its 16 rows");
  };

  std::string_view all(text, length);
  int lineNumber = 0;
  size_t pos = 0;
  while (pos < all.size()) {
    size_t end = all.find('\n', pos);
    // A last line without a line feed still counts; pos then passes the end and the loop stops.
    if (end == std::string_view::npos) end = all.size();
    std::string_view line = all.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    // True while the current glyph still lacks rows, as things stood before this line.
    bool reading = current >= 0 && rowsRead < 16;
    // Comment lines are allowed even between the rows of a glyph, where a blank line is an error.
    if (line.starts_with(';')) continue;
    if (IsBlank(line)) {
      if (reading) return incomplete(lineNumber);
      continue;
    }
    int code = HeaderCode(line);
    if (code == -2) return fail(lineNumber, "bad glyph header '" + std::string(line) +
                                                "', expected 'glyph 0xHH'");
    if (code >= 0) {
      if (reading) return incomplete(lineNumber);
      if (code < FirstGlyphCode || code > LastGlyphCode)
        return fail(lineNumber, "glyph code " + Hex(code) + " is outside 0x20..0x7E");
      int index = code - FirstGlyphCode;
      if (firstLine[index] != 0)
        return fail(lineNumber, "glyph " + Hex(code) + " appears twice (first at line " +
                                    std::to_string(firstLine[index]) + ")");
      // Line numbers start at 1, so 0 can mean not seen.
      firstLine[index] = lineNumber;
      current = index;
      currentLine = lineNumber;
      rowsRead = 0;
      continue;
    }
    if (line.find_first_not_of("#.") != std::string_view::npos)
      return fail(lineNumber, "unexpected line '" + std::string(line) +
                                  "': rows use only '#' and '.'");
    if (current < 0) return fail(lineNumber, "row before the first glyph header");
    // current stays set after the 16th row, so a 17th is blamed on the right glyph.
    if (!reading)
      return fail(lineNumber, "glyph " + Hex(current + FirstGlyphCode) + " (line " +
                                  std::to_string(currentLine) + ") has more than 16 rows");
    if (line.size() != 8)
      return fail(lineNumber, "row of glyph " + Hex(current + FirstGlyphCode) + " has " +
                                  std::to_string(line.size()) + " characters, expected 8");
    // The leftmost character becomes bit 7: "#......#" gives 0x80 | 0x01 = 0x81.
    uint8_t bits = 0;
    for (int x = 0; x < 8; ++x)
      if (line[x] == '#') bits |= static_cast<uint8_t>(0x80 >> x);
    font.rows[current][rowsRead++] = bits;
  }
  // The text ended inside a glyph, so the line after the last is named.
  if (current >= 0 && rowsRead < 16) return incomplete(lineNumber + 1);
  for (int index = 0; index < GlyphCount; ++index)
    if (firstLine[index] == 0) {
      error = "glyph " + Hex(index + FirstGlyphCode) + " is missing";
      return false;
    }
  return true;
}

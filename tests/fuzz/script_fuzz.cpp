// Any bytes as a headless script: the parser either refuses with a line that
// exists and a printable reason, or gives commands within their ranges that,
// written out again, parse to the same commands.
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_stop.h"
#include "platform/headless/headless_state.h"

namespace {

// One more than the line feeds: "" has 1 line and "up\n" has 2, the empty one at the end included.
// The checks use it as the upper bound for reported line numbers.
int TextLines(std::string_view text) {
  int lines = 1;
  for (char c : text) lines += c == '\n';
  return lines;
}

// The commands in the script language, one per line.
std::string Written(const std::vector<ScriptCommand>& commands) {
  std::string out;
  for (const ScriptCommand& c : commands) {
    switch (c.Kind) {
      case ScriptCommandKind::NoMouse: out += "nomouse"; break;
      case ScriptCommandKind::Mouse:
        out += "mouse " + std::to_string(c.X) + " " + std::to_string(c.Y);
        break;
      case ScriptCommandKind::Down: out += "down"; break;
      case ScriptCommandKind::Up: out += "up"; break;
      case ScriptCommandKind::Key:
        out += "key \"\"";   // an empty key command stays one
        // Codes go out as decimal numbers, never as quoted text, so a quote or control character
        // needs no escaping: codes 0 and 72 become key "" 0 72.
        for (uint8_t k : c.Keys) out += " " + std::to_string(k);
        break;
      case ScriptCommandKind::Reads: out += "reads " + std::to_string(c.X); break;
      case ScriptCommandKind::Screen: out += "screen " + c.File; break;
      case ScriptCommandKind::Dump: out += "dump " + c.File; break;
      case ScriptCommandKind::Text: out += "text " + c.File; break;
      case ScriptCommandKind::Close: out += "close"; break;
      case ScriptCommandKind::Break: out += "break"; break;
    }
    out += '\n';
  }
  return out;
}

bool SameCommands(const std::vector<ScriptCommand>& a, const std::vector<ScriptCommand>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].Kind != b[i].Kind || a[i].X != b[i].X || a[i].Y != b[i].Y ||
        a[i].Keys != b[i].Keys || a[i].File != b[i].File)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The view takes its length from size, since the input has no terminator and may hold zero
  // bytes.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptCommand> commands;
  ScriptError error;
  if (!ParseScript(text, commands, error)) {
    // Holds even when the lines before the bad one were good: a refusal must not hand over part of
    // a script.
    FUZZ_CHECK(commands.empty(), "a refused script kept %zu commands", commands.size());
    FUZZ_CHECK(error.Line >= 1 && error.Line <= TextLines(text), "refused at line %d of %d",
               error.Line, TextLines(text));
    const std::string message = ScriptErrorMessage(error);
    FUZZ_CHECK(message.rfind("headless: bad script: line ", 0) == 0, "message: %s",
               message.c_str());
    // Bytes from 128 up fail whether char is signed (negative, so below 32) or unsigned (not below
    // 127).
    for (char c : message)
      FUZZ_CHECK(c >= 32 && c < 127, "an unprintable byte %d in the message", c);
    return 0;
  }

  int lastLine = 0;
  for (size_t i = 0; i < commands.size(); ++i) {
    const ScriptCommand& c = commands[i];
    // Strictly rising line numbers mean a line gives at most one command, and the commands keep
    // the order of the text.
    FUZZ_CHECK(c.Line > lastLine && c.Line <= TextLines(text), "command on line %d", c.Line);
    lastLine = c.Line;
    switch (c.Kind) {
      case ScriptCommandKind::NoMouse:
        FUZZ_CHECK(i == 0, "nomouse as command %zu", i + 1);
        break;
      case ScriptCommandKind::Mouse:
        // The range of a signed 16-bit integer, both ends included.
        FUZZ_CHECK(c.X >= -32768 && c.X <= 32767 && c.Y >= -32768 && c.Y <= 32767,
                   "mouse %d %d", c.X, c.Y);
        break;
      case ScriptCommandKind::Reads:
        FUZZ_CHECK(c.X >= 0 && c.X <= 1000000000, "reads %d", c.X);
        break;
      case ScriptCommandKind::Screen:
      case ScriptCommandKind::Dump:
      case ScriptCommandKind::Text:
        FUZZ_CHECK(!c.File.empty(), "an output file without a name");
        // Written puts the name after the command word without quotes, so a blank or line end
        // inside it would change how the line parses.
        for (char ch : c.File)
          FUZZ_CHECK(ch != ' ' && ch != '\t' && ch != '\n' && ch != '\r', "a blank in a name");
        break;
      // The other kinds have no range to check here; the codes of a key command are compared in
      // the round trip below.
      default:
        break;
    }
  }

  std::vector<ScriptCommand> again;
  ScriptError againError;
  const std::string rewritten = Written(commands);
  // The macro evaluates its message arguments only after the condition has failed, so againError
  // is already filled in when it is read.
  FUZZ_CHECK(ParseScript(rewritten, again, againError), "the commands written out are refused: %s",
             ScriptErrorMessage(againError).c_str());
  FUZZ_CHECK(SameCommands(commands, again), "the commands written out parse differently");
  return 0;
}

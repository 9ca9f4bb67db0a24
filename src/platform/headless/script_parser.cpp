// The script language of the headless runner: one command per line.
#include <cstdio>

#include "platform/headless/headless_state.h"
#include "platform/machine/key_codes.h"

namespace {

// A carriage return counts as blank, so lines ending in CR LF parse like those ending in LF alone.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// A token as it may appear in a message: printable, and not endless.
std::string Shown(std::string_view token) {
  std::string out = "\"";
  // Only the first 40 bytes are shown, and each byte outside printable ASCII becomes a question
  // mark, so a binary script still gives a one-line message.
  for (size_t i = 0; i < token.size() && i < 40; ++i) {
    const unsigned char c = static_cast<unsigned char>(token[i]);
    out += (c >= 32 && c < 127) ? static_cast<char>(c) : '?';
  }
  if (token.size() > 40) out += "...";
  return out + "\"";
}

// Cuts the next run of non-blank characters off the front of rest. The token is a view into the
// script text, not a copy; an empty one means that only blanks were left, which ParseLine takes as
// the end of the line.
std::string_view NextToken(std::string_view& rest) {
  size_t i = 0;
  while (i < rest.size() && IsBlank(rest[i])) ++i;
  size_t j = i;
  while (j < rest.size() && !IsBlank(rest[j])) ++j;
  std::string_view token = rest.substr(i, j - i);
  rest.remove_prefix(j);
  return token;
}

// Decimal, an optional minus sign where minimum < 0; false outside the range.
bool ParseNumber(std::string_view token, int64_t minimum, int64_t maximum, int64_t& value) {
  size_t i = 0;
  bool negative = false;
  // Where the minimum is 0 or more, the minus sign is left for the digit loop, which refuses it.
  if (!token.empty() && token[0] == '-' && minimum < 0) {
    negative = true;
    i = 1;
  }
  // No digits at all: an empty token or a lone minus sign.
  if (i == token.size()) return false;
  int64_t v = 0;
  for (; i < token.size(); ++i) {
    if (token[i] < '0' || token[i] > '9') return false;
    v = v * 10 + (token[i] - '0');
    // Checked after each digit, so v is at most 2^40 before the next multiplication by ten and
    // cannot overflow 64 bits.
    if (v > (int64_t{1} << 40)) return false;   // far beyond any range
  }
  value = negative ? -v : v;
  return value >= minimum && value <= maximum;
}

// Returns false in every case, so a parser can record the error and leave in one return statement.
bool Fail(ScriptError& error, int line, std::string reason) {
  error.Line = line;
  error.Reason = std::move(reason);
  return false;
}

// Appends the codes of quoted strings, decimal numbers and key names in the order written: key
// "ab" 13 up gives 97, 98, 13, 0, 72.
bool ParseKeys(std::string_view rest, ScriptCommand& command, ScriptError& error) {
  const int line = command.Line;
  int items = 0;   // key "" is one item that appends nothing
  for (;; ++items) {
    while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
    if (rest.empty()) break;
    if (rest.front() == '"') {
      // The string runs to the very next quote, with no escapes; a quote itself has to be given as
      // its code, 34.
      const size_t close = rest.find('"', 1);
      if (close == std::string_view::npos) return Fail(error, line, "unterminated string");
      for (size_t i = 1; i < close; ++i) command.Keys.push_back(static_cast<uint8_t>(rest[i]));
      rest.remove_prefix(close + 1);
      // A string must be followed by a blank or the end of the line, so "ab"13 is refused rather
      // than read as two items.
      if (!rest.empty() && !IsBlank(rest.front()))
        return Fail(error, line, "no space after string before " + Shown(NextToken(rest)));
      continue;
    }
    const std::string_view token = NextToken(rest);
    // The token has at least one character, because rest starts with a non-blank here. A leading
    // minus comes this way too, so -5 is reported as a bad number and not as an unknown key.
    if ((token[0] >= '0' && token[0] <= '9') || token[0] == '-') {
      int64_t code = 0;
      // The wide range lets a value such as 300 through to the next check, which has a clearer
      // message.
      if (!ParseNumber(token, 0, INT64_MAX / 2, code)) return Fail(error, line, "bad number " + Shown(token));
      if (code > 255) return Fail(error, line, "key code " + std::string(token) + " above 255");
      command.Keys.push_back(static_cast<uint8_t>(code));
      continue;
    }
    const KeyName* found = nullptr;
    for (const KeyName& k : ScriptKeyNames)
      if (token == k.Name) found = &k;
    if (found == nullptr) return Fail(error, line, "unknown key " + Shown(token));
    command.Keys.insert(command.Keys.end(), found->Codes, found->Codes + found->Count);
  }
  if (items == 0) return Fail(error, line, "\"key\" needs at least one key");
  return true;
}

struct CommandShape {
  const char* Name;
  ScriptCommandKind Kind;
  int Arguments;   // -1: key, which takes any number of keys
};

// ParseLine stores arguments in an array of two, so a count here must not exceed 2 without
// enlarging that array.
constexpr CommandShape Shapes[] = {
    {"nomouse", ScriptCommandKind::NoMouse, 0}, {"mouse", ScriptCommandKind::Mouse, 2},
    {"down", ScriptCommandKind::Down, 0},       {"up", ScriptCommandKind::Up, 0},
    {"key", ScriptCommandKind::Key, -1},        {"reads", ScriptCommandKind::Reads, 1},
    {"screen", ScriptCommandKind::Screen, 1},   {"dump", ScriptCommandKind::Dump, 1},
    {"text", ScriptCommandKind::Text, 1},       {"close", ScriptCommandKind::Close, 0},
    {"break", ScriptCommandKind::Break, 0},
};

// Adds at most one command. An empty line, or one whose first word starts with #, succeeds and
// adds nothing; a # further along is an ordinary part of the arguments.
bool ParseLine(std::string_view rest, int line, std::vector<ScriptCommand>& commands,
               ScriptError& error) {
  const std::string_view word = NextToken(rest);
  if (word.empty() || word[0] == '#') return true;
  const CommandShape* shape = nullptr;
  for (const CommandShape& s : Shapes)
    if (word == s.Name) shape = &s;
  if (shape == nullptr) return Fail(error, line, "unknown command " + Shown(word));

  ScriptCommand command{shape->Kind, line, 0, 0, {}, {}};
  if (shape->Arguments < 0) {
    if (!ParseKeys(rest, command, error)) return false;
    commands.push_back(std::move(command));
    return true;
  }

  std::string_view arguments[2];
  int count = 0;
  for (std::string_view token = NextToken(rest); !token.empty(); token = NextToken(rest)) {
    // Tested before the token is stored, so a surplus argument is reported and never written past
    // the array.
    if (count == shape->Arguments)
      return Fail(error, line, Shown(word) + " takes " + std::to_string(shape->Arguments) +
                                   " argument" + (shape->Arguments == 1 ? "" : "s"));
    arguments[count++] = token;
  }
  if (count != shape->Arguments)
    return Fail(error, line, Shown(word) + " takes " + std::to_string(shape->Arguments) +
                                 " argument" + (shape->Arguments == 1 ? "" : "s"));

  int64_t a = 0, b = 0;
  switch (shape->Kind) {
    case ScriptCommandKind::NoMouse:
      // Earlier lines of this text have already put their commands in the list, so it must still
      // be empty here; blank and # lines may come first. HeadlessLoadScript relies on this when it
      // looks for nomouse only at index 0.
      if (!commands.empty()) return Fail(error, line, "nomouse after another command");
      break;
    case ScriptCommandKind::Mouse:
      if (!ParseNumber(arguments[0], -32768, 32767, a)) return Fail(error, line, "bad number " + Shown(arguments[0]));
      if (!ParseNumber(arguments[1], -32768, 32767, b)) return Fail(error, line, "bad number " + Shown(arguments[1]));
      command.X = static_cast<int32_t>(a);
      command.Y = static_cast<int32_t>(b);
      break;
    case ScriptCommandKind::Reads:
      if (!ParseNumber(arguments[0], 0, 1000000000, a)) return Fail(error, line, "bad number " + Shown(arguments[0]));
      command.X = static_cast<int32_t>(a);
      break;
    case ScriptCommandKind::Screen:
    case ScriptCommandKind::Dump:
    case ScriptCommandKind::Text:
      command.File = std::string(arguments[0]);
      break;
    default:
      break;
  }
  commands.push_back(std::move(command));
  return true;
}

}  // namespace

// Splits the text at line feeds and stops at the first faulty line. On failure the commands parsed
// so far are cleared, so the caller never gets part of a script. An empty text counts as one blank
// line and gives true with no commands.
bool ParseScript(std::string_view text, std::vector<ScriptCommand>& commands, ScriptError& error) {
  commands.clear();
  error = ScriptError{};
  int line = 0;
  size_t position = 0;
  for (;;) {
    size_t end = text.find('\n', position);
    if (end == std::string_view::npos) end = text.size();
    ++line;
    if (!ParseLine(text.substr(position, end - position), line, commands, error)) {
      commands.clear();
      return false;
    }
    // The last line needs no line feed. A text that does end in one goes round once more with an
    // empty line, which adds nothing.
    if (end == text.size()) return true;
    position = end + 1;
  }
}

std::string ScriptErrorMessage(const ScriptError& error) {
  return "headless: bad script: line " + std::to_string(error.Line) + ": " + error.Reason;
}

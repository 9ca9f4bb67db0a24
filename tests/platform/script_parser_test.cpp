/*
 * Checks the script parser by turning its result, commands or error, into one string that a table
 * can hold beside the script text. Parse calls ParseScript and hands a good result to Describe,
 * while a refusal becomes "error: " plus the message, so both outcomes share one comparison. One
 * test goes through HeadlessLoadScript instead, to see what a refused script does to the loaded
 * one. The last feeds in generated text and checks line numbers and the command list rather than
 * exact output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "headless_test_support.h"

namespace {

// A script's commands in a short readable form: "kind args@line|...".
std::string Describe(const std::vector<ScriptCommand>& commands) {
  // Indexed by the numeric value of ScriptCommandKind, so the order must follow the enumerators; a
  // kind inserted in the middle would shift the later names.
  static const char* const names[] = {"nomouse", "mouse", "down", "up",   "key",
                                      "reads",   "screen", "dump", "text", "close"};
  std::string out;
  for (const ScriptCommand& c : commands) {
    if (!out.empty()) out += "|";
    out += names[static_cast<int>(c.Kind)];
    switch (c.Kind) {
      case ScriptCommandKind::Mouse: out += " " + std::to_string(c.X) + " " + std::to_string(c.Y); break;
      case ScriptCommandKind::Reads: out += " " + std::to_string(c.X); break;
      case ScriptCommandKind::Key:
        for (uint8_t k : c.Keys) out += " " + std::to_string(k);
        break;
      case ScriptCommandKind::Screen:
      case ScriptCommandKind::Dump:
      case ScriptCommandKind::Text: out += " " + c.File; break;
      default: break;
    }
    out += "@" + std::to_string(c.Line);
  }
  return out;
}

std::string Parse(const std::string& script) {
  std::vector<ScriptCommand> commands;
  ScriptError error;
  if (!ParseScript(script, commands, error)) return "error: " + ScriptErrorMessage(error);
  return Describe(commands);
}

// Lines count from 1, blank and comment lines included: four of them precede the "reads 1" that
// expects @5. A hash inside quotes is text, not a comment, and an empty string adds no code, so
// key "" passes with an empty list.
TEST(ScriptParser, AcceptsEveryCommandInItsForms) {
  const struct {
    const char* Script;
    const char* Commands;
  } cases[] = {
      {"", ""},
      {"\n\n", ""},
      {"# a comment\n\n   \n\t# indented comment\nreads 1", "reads 1@5"},
      {"mouse 10 -5\r\nreads 2\r\n", "mouse 10 -5@1|reads 2@2"},
      {"mouse -32768 32767", "mouse -32768 32767@1"},
      {"  down  \n\tup", "down@1|up@2"},
      {"reads 0\nreads 1000000000", "reads 0@1|reads 1000000000@2"},
      {"nomouse\nmouse 0 0", "nomouse@1|mouse 0 0@2"},
      {"# first\nnomouse", "nomouse@2"},
      {"screen out.png\ndump d.bin\ntext t.txt\nclose", "screen out.png@1|dump d.bin@2|text t.txt@3|close@4"},
      {"key esc enter space backspace tab", "key 27 13 32 8 9@1"},
      {"key up down left right", "key 0 72 0 80 0 75 0 77@1"},
      {"key pgup pgdn home end", "key 0 73 0 81 0 71 0 79@1"},
      {"key 0 255 007", "key 0 255 7@1"},
      {"key \"Hi you\" 33", "key 72 105 32 121 111 117 33@1"},
      {"key \"#\" \"\"", "key 35@1"},
      {"key \"\"", "key@1"},
      {"key\t\"a\"\t\"b\"", "key 97 98@1"},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.Script), c.Commands) << c.Script;
}

// The rows sit just past the accepted limits: 1000000001 reads, key code 256, or 40000 for a mouse
// coordinate that may reach 32767. A string may not run over a line end, even when a closing quote
// follows on the next line.
TEST(ScriptParser, RefusesFaultyLinesNamingTheLineAndTheReason) {
  const struct {
    const char* Script;
    const char* Message;
  } cases[] = {
      {"jump", "line 1: unknown command \"jump\""},
      {"Mouse 1 2", "line 1: unknown command \"Mouse\""},
      {"reads 1\n\n# c\nfly away", "line 4: unknown command \"fly\""},
      {"reads 1\nmouse 1", "line 2: \"mouse\" takes 2 arguments"},
      {"mouse 1 2 3", "line 1: \"mouse\" takes 2 arguments"},
      {"down 1", "line 1: \"down\" takes 0 arguments"},
      {"close now", "line 1: \"close\" takes 0 arguments"},
      {"screen", "line 1: \"screen\" takes 1 argument"},
      {"text a b", "line 1: \"text\" takes 1 argument"},
      {"reads", "line 1: \"reads\" takes 1 argument"},
      {"reads x", "line 1: bad number \"x\""},
      {"reads -1", "line 1: bad number \"-1\""},
      {"reads 12a", "line 1: bad number \"12a\""},
      {"reads 1000000001", "line 1: bad number \"1000000001\""},
      {"reads 99999999999999999999999999", "line 1: bad number \"99999999999999999999999999\""},
      {"mouse 1 40000", "line 1: bad number \"40000\""},
      {"mouse - 4", "line 1: bad number \"-\""},
      {"key 256", "line 1: key code 256 above 255"},
      {"key 1 2 300", "line 1: key code 300 above 255"},
      {"key -1", "line 1: bad number \"-1\""},
      {"key 1x", "line 1: bad number \"1x\""},
      {"key \"abc", "line 1: unterminated string"},
      {"key \"abc\ndown\"", "line 1: unterminated string"},
      {"key \"a\"b", "line 1: no space after string before \"b\""},
      {"key foo", "line 1: unknown key \"foo\""},
      {"key ESC", "line 1: unknown key \"ESC\""},
      {"key", "line 1: \"key\" needs at least one key"},
      {"key   ", "line 1: \"key\" needs at least one key"},
      {"mouse 1 2\nnomouse", "line 2: nomouse after another command"},
      {"nomouse\nnomouse", "line 2: nomouse after another command"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Parse(c.Script), std::string("error: headless: bad script: ") + c.Message) << c.Script;
  // The explicit length of 8 keeps the zero byte in the script; a plain literal would stop before
  // it and give the valid "reads 1". The message shows that byte as a question mark.
  EXPECT_EQ(Parse(std::string("reads 1\0", 8)), "error: headless: bad script: line 1: bad number \"1?\"");
}

TEST(ScriptParser, ReportsTheFirstFaultOnly) {
  EXPECT_EQ(Parse("reads 1\nkey 999\njump"),
            "error: headless: bad script: line 2: key code 999 above 255");
}

TEST(ScriptParser, LongTokensAreShortenedInMessages) {
  const std::string message = Parse("key " + std::string(5000, 'z'));
  EXPECT_LT(message.size(), 120u);
  EXPECT_NE(message.find("..."), std::string::npos);
}

// The refused script has a good line before the bad one, so a loader that replaced commands while
// reading would leave 1 here, not 2.
TEST(ScriptParser, AFaultyScriptLeavesTheLoadedOneInPlace) {
  HeadlessReset();
  ScriptError error;
  ASSERT_TRUE(HeadlessLoadScript("reads 1\nreads 2", error));
  EXPECT_FALSE(HeadlessLoadScript("reads 1\nbad", error));
  EXPECT_EQ(error.Line, 2);
  EXPECT_EQ(CommandsLeft(), 2u);
}

// Any bytes at all: the parser answers, and its answer is consistent.
TEST(ScriptParser, SurvivesArbitraryInput) {
  static const char* const pieces[] = {
      "key ", "mouse ", "reads ", "nomouse", "screen ", "\"", "\n", "\r", " ", "\t", "#",
      "-",    "0",      "9",      "255",     "256",     "esc", "up", "x", "99999999999999999999"};
  // The fixed seed makes a failing script come up again on the next run. The shift drops the low
  // bits, which are the least random in this kind of generator: the lowest one just alternates.
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int run = 0; run < 20000; ++run) {
    std::string script;
    const int length = static_cast<int>(next() % 40);
    for (int i = 0; i < length; ++i) {
      // About one step in four adds a raw byte. The others add a fragment of the script language,
      // because random bytes alone would seldom form a command word and reach the argument checks.
      if (next() % 4 == 0)
        script += static_cast<char>(next() & 255);
      else
        script += pieces[next() % (sizeof pieces / sizeof pieces[0])];
    }
    std::vector<ScriptCommand> commands;
    ScriptError error;
    // One more than the number of newlines is the highest line number a command or an error can
    // name.
    const int lines = 1 + static_cast<int>(std::count(script.begin(), script.end(), '\n'));
    if (ParseScript(script, commands, error)) {
      for (const ScriptCommand& c : commands) {
        ASSERT_GE(c.Line, 1);
        ASSERT_LE(c.Line, lines);
      }
    } else {
      ASSERT_GE(error.Line, 1);
      ASSERT_LE(error.Line, lines);
      ASSERT_FALSE(error.Reason.empty());
      // A refusal must hand back no commands, even when the lines before the fault were good.
      ASSERT_TRUE(commands.empty());
    }
  }
}

}  // namespace

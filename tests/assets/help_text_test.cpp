// Converting the help text: line ends made CR LF, the viewer's limits kept.
#include <gtest/gtest.h>

#include <string>

#include "help_text.h"

namespace {

std::string Lines(int count, int length) {
  std::string s;
  for (int i = 0; i < count; ++i) s += std::string(length, 'a') + "\n";
  return s;
}

TEST(HelpText, LineEndsBecomeCrLf) {
  struct Case {
    std::string In, Out;
  };
  const Case cases[] = {
      {"", ""},
      {"one", "one\r\n"},
      {"one\n", "one\r\n"},
      {"one\r\n", "one\r\n"},
      {"one\r", "one\r\n"},
      {"a\nb\r\nc\rd", "a\r\nb\r\nc\r\nd\r\n"},
      {"\n\n", "\r\n\r\n"},        // blank lines stay
      {"a\r\r\nb", "a\r\n\r\nb\r\n"},   // CR, then CR LF: two line ends
      {"a\n\rb", "a\r\n\r\nb\r\n"},     // LF then CR: two line ends as well
  };
  for (const Case& c : cases) {
    std::string out, error;
    ASSERT_TRUE(ConvertHelpText(c.In, out, error)) << error;
    EXPECT_EQ(out, c.Out) << "input of " << c.In.size() << " bytes";
  }
}

TEST(HelpText, LimitsOfTheViewer) {
  struct Case {
    const char* Why;
    std::string In;
    bool Ok;
    const char* Line;   // the line named in the refusal
  };
  const Case cases[] = {
      {"244 lines", Lines(244, 10), true, ""},
      {"245 lines", Lines(245, 10), false, "line 245"},
      {"244 lines and a blank 245th", Lines(244, 10) + "\n", false, "line 245"},
      {"245 lines, the last without a line end", Lines(244, 10) + "x", false, "line 245"},
      {"79 characters", Lines(3, 79), true, ""},
      {"80 characters", "ok\n" + std::string(80, 'b') + "\n", false, "line 2"},
      {"byte 0xA0", "ok\nok\n\xa0\n", false, "line 3"},
      {"byte 0x1A", "a\x1a", false, "line 1"},
      {"delete", "a\x7f", false, "line 1"},
      {"printable ASCII", " !~azAZ09{}\n", true, ""},
  };
  for (const Case& c : cases) {
    std::string out = "stale", error;
    EXPECT_EQ(ConvertHelpText(c.In, out, error), c.Ok) << c.Why;
    if (c.Ok) {
      EXPECT_TRUE(error.empty()) << c.Why;
    } else {
      EXPECT_NE(error.find(c.Line), std::string::npos) << c.Why << ": " << error;
      EXPECT_TRUE(out.empty()) << c.Why;
    }
  }
}

}  // namespace

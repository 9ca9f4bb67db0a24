// The window program's command line: what each form of it asks for, and the
// help and version it prints.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/desktop/desktop_options.h"

namespace {

// One row holds the arguments after the program name and what ParseDesktopOptions must make of
// them. Where ok is false only the return value and the error are compared, so help, version and
// record say nothing in those rows.
struct OptionsCase {
  std::vector<const char*> arguments;
  bool ok, help, version;
  std::string record;   // "@" stands for the current directory
  std::string error;
};

TEST(DesktopOptions, EachCommandLineAsksForWhatItSays) {
  const std::string here = std::filesystem::current_path().string();
  // An option that takes a value takes the next argument whatever it looks like: "--record --help"
  // records to a file named --help and asks for no help.
  const OptionsCase cases[] = {
      {{}, true, false, false, "", ""},
      {{"--help"}, true, true, false, "", ""},
      {{"--version"}, true, false, true, "", ""},
      {{"--version", "--help"}, true, true, true, "", ""},
      {{"--record", "game.txt"}, true, false, false, "@/game.txt", ""},
      {{"--record=/tmp/session.txt"}, true, false, false, "/tmp/session.txt", ""},
      {{"--record", "--help"}, true, false, false, "@/--help", ""},
      {{"--record"}, false, false, false, "", "--record needs a file name"},
      {{"--record="}, false, false, false, "", "--record needs a file name"},
      {{"--fast"}, false, false, false, "", "unknown option --fast"},
      {{"-h"}, true, true, false, "", ""},
      {{"-v"}, true, false, true, "", ""},
      {{"-v", "--record", "game.txt"}, true, false, true, "@/game.txt", ""},
      {{"-hv"}, false, false, false, "", "unknown option -hv"},
      {{"-V"}, false, false, false, "", "unknown option -V"},
      {{"board.txt"}, false, false, false, "", "unexpected argument board.txt"},
  };
  for (const OptionsCase& c : cases) {
    std::vector<const char*> argv = {"drophaven"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    std::string line;
    for (const char* a : c.arguments) line += std::string(" ") + a;
    // Each field starts out wrong on purpose. The row without arguments expects false, false and
    // an empty path, so it passes only if the parser resets what the caller left there.
    DesktopOptions options = {true, true, "stale"};
    std::string error;
    EXPECT_EQ(ParseDesktopOptions(int(argv.size()), argv.data(), options, error), c.ok) << line;
    EXPECT_EQ(error, c.error) << line;
    if (!c.ok) continue;
    EXPECT_EQ(options.ShowHelp, c.help) << line;
    EXPECT_EQ(options.ShowVersion, c.version) << line;
    std::string record = c.record;
    // rfind from position 0 matches only at the start, so "@/game.txt" becomes the current
    // directory plus "/game.txt", while "/tmp/session.txt" is compared as it stands.
    if (record.rfind("@", 0) == 0) record = here + record.substr(1);
    EXPECT_EQ(options.RecordPath, record) << line;
  }
}

TEST(DesktopOptions, HelpListsEveryOptionAndVersionNamesTheProjectsVersion) {
  const std::string usage = DesktopUsage();
  // The line break and indent in front tie each name to the start of its own help line, so a
  // mention inside another option's description does not count.
  for (const char* option : {"\n  --record FILE ", "\n  -v, --version ", "\n  -h, --help "}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(DesktopVersionLine(), std::string("drophaven ") + DROPHAVEN_TEST_VERSION + "\n");
}

}  // namespace

/*
 * Drives the help reader through help.txt files written into a temporary directory: the test
 * writes the bytes, opens the file, takes lines until the text reports its end, and compares them
 * with what the format's rules give. The reader works on one open file that its functions share
 * without a handle, so a test must leave it closed or let the fixture know that it is open. Calls
 * that end the program run in a death-test child, and the parent checks the exit code, the report
 * and what is left in the directory.
 */
#include "files/help_file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "files/runtime_error.h"
#include "temp_dir_test.h"

namespace {

// Open mirrors the reader's own state. A test that opens the file sets it, and one that closes the
// file itself clears it before it ends.
class HelpFileTest : public InTempDir {
 protected:
  void TearDown() override {
    // Closing a file that is not open ends the program with error 103, so the close depends on the
    // flag. It comes before the base class's TearDown, while the test's directory is still in use.
    if (Open) CloseHelpFile();
    InTempDir::TearDown();
  }
  // Every line of the text, read the way the viewer reads it.
  std::vector<std::string> ReadAll(const std::string& text) {
    // The file is left open on return, so a caller that reads several texts closes it between
    // them.
    WriteText("help.txt", text);
    EXPECT_EQ(OpenHelpFile(), HelpOpenResult::Opened);
    Open = true;
    std::vector<std::string> lines;
    char line[HelpLineLength + 1];
    while (!HelpTextEnded()) {
      int length = ReadHelpLine(line);
      // This holds only for texts without zero bytes, since strlen stops at the first one; lines
      // with zero bytes have their own test.
      EXPECT_EQ(static_cast<size_t>(length), std::strlen(line));
      lines.emplace_back(line, static_cast<size_t>(length));
      // Ends the loop if the reader fails to reach the end of the text. A text for this helper
      // must therefore stay within 1000 lines; the largest here has 303.
      if (lines.size() > 1000) break;
    }
    return lines;
  }
  bool Open = false;
};

using Lines = std::vector<std::string>;

struct TextCase {
  const char* what;
  std::string text;
  Lines lines;
};

TEST_F(HelpFileTest, SplitsTheTextIntoLines) {
  const std::string x255(255, 'x'), y300(300, 'y');
  // A line keeps its first 255 characters and the rest is dropped up to the next CR or Ctrl-Z. In
  // the LF-only case that is 200 p, the LF and 54 q; the other 146 q and the last LF are lost.
  // Literals are split after an escape such as \x1B because a following c is a hex digit and would
  // become part of it.
  const TextCase cases[] = {
      {"empty file", "", {}},
      {"CR LF lines", "first\r\nsecond\r\n", {"first", "second"}},
      {"last line without an end", "one\r\ntwo", {"one", "two"}},
      {"CR alone ends a line", "a\rb\r", {"a", "b"}},
      {"empty lines", "\r\n\r\nz\r\n", {"", "", "z"}},
      {"LF alone is a character", "a\nb\r\n", {"a\nb"}},
      {"only the first LF after CR is the line end", "a\r\n\nb\r\n", {"a", "\nb"}},
      {"LF before CR is a character", "a\n\r\nb", {"a\n", "b"}},
      {"LF-only file is one line cut at 255",
       std::string(200, 'p') + "\n" + std::string(200, 'q') + "\n",
       {std::string(200, 'p') + "\n" + std::string(54, 'q')}},
      {"line of exactly 255", x255 + "\r\nnext\r\n", {x255, "next"}},
      {"line of 256 loses its last", x255 + "Z\r\nnext\r\n", {x255, "next"}},
      {"long line skipped to its end", y300 + "\r\nnext", {std::string(255, 'y'), "next"}},
      {"Ctrl-Z ends the text", "seen\r\nhidden\x1A\r\nnever\r\n", {"seen", "hidden"}},
      {"Ctrl-Z at a line start", "seen\r\n\x1Anever\r\n", {"seen"}},
      {"Ctrl-Z after a CR", "seen\r\x1A\nnever", {"seen"}},
      {"Ctrl-Z first", "\x1A" "never", {}},
      {"Ctrl-Z in a skipped tail", x255 + "tail\x1Anever\r\n", {x255}},
      {"other control characters kept", "a\tb\x1B" "c\x00" "d\r\n", {"a\tb\x1B" "c"}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadAll(c.text), c.lines);
    CloseHelpFile();
    // Cleared after each close, so that TearDown does not close a second time after the last case.
    Open = false;
  }
}

TEST_F(HelpFileTest, KeepsZeroBytesInsideALine) {
  // A zero byte is a character like any other; the length tells where the line ends.
  WriteBytes("help.txt", Bytes{'a', 0, 'b', '\r', '\n'});
  ASSERT_EQ(OpenHelpFile(), HelpOpenResult::Opened);
  Open = true;
  // One more than the longest line, for the zero byte that ReadHelpLine puts behind the text.
  char line[HelpLineLength + 1];
  ASSERT_EQ(ReadHelpLine(line), 3);
  // Both strings are built with an explicit length; without it they would stop at the zero byte
  // and compare only the a.
  EXPECT_EQ(std::string(line, 3), std::string("a\0b", 3));
  EXPECT_TRUE(HelpTextEnded());
}

TEST_F(HelpFileTest, LineEndsAcrossTheReadChunks) {
  // The CR, the LF or the Ctrl-Z falls on either side of a chunk border.
  for (size_t before : {HelpReadChunk - 2, HelpReadChunk - 1, HelpReadChunk}) {
    SCOPED_TRACE(before);
    EXPECT_EQ(ReadAll(std::string(before, 'k') + "\r\nnext\r\n"),
              (Lines{std::string(255, 'k'), "next"}));
    CloseHelpFile();
    EXPECT_EQ(ReadAll(std::string(before, 'k') + "\x1A" "never\r\n"),
              (Lines{std::string(255, 'k')}));
    CloseHelpFile();
    Open = false;
  }
}

TEST_F(HelpFileTest, HugeFileAndHugeLine) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "line " + std::to_string(i) + "\r\n";
  text += std::string(100000, 'w') + "\r\nafter\r\n";
  text += std::string(10'000'000, 'f');
  Lines lines = ReadAll(text);
  // 300 numbered lines, the w line, "after" and the f line without an end make 303. A long line
  // that came back in several pieces would raise the count.
  ASSERT_EQ(lines.size(), 303u);
  EXPECT_EQ(lines[0], "line 0");
  EXPECT_EQ(lines[299], "line 299");
  EXPECT_EQ(lines[300], std::string(255, 'w'));
  EXPECT_EQ(lines[301], "after");
  EXPECT_EQ(lines[302], std::string(255, 'f'));
}

TEST_F(HelpFileTest, RewindStartsAgainFromTheTop) {
  WriteText("help.txt", "one\r\ntwo\r\nthree\r\n");
  ASSERT_EQ(OpenHelpFile(), HelpOpenResult::Opened);
  Open = true;
  char line[HelpLineLength + 1];
  ReadHelpLine(line);
  ReadHelpLine(line);
  // The first pass rewinds from the third line, the second from just behind the first. After the
  // loop one line has been read, so two more reads reach the end.
  for (int pass = 0; pass < 2; ++pass) {
    RewindHelpFile();
    ASSERT_FALSE(HelpTextEnded());
    EXPECT_EQ(ReadHelpLine(line), 3);
    EXPECT_STREQ(line, "one");
  }
  ReadHelpLine(line);
  ReadHelpLine(line);
  EXPECT_TRUE(HelpTextEnded());
  EXPECT_EQ(ReadHelpLine(line), 0) << "reading at the end gives an empty line";
  RewindHelpFile();
  EXPECT_FALSE(HelpTextEnded());
}

TEST_F(HelpFileTest, MissingFileIsCreatedWithItsOneLine) {
  ASSERT_EQ(OpenHelpFile(), HelpOpenResult::Missing);
  CreateHelpFile();
  const std::string want = "No help available!\r\n";
  EXPECT_EQ(ReadBytes("help.txt"), Bytes(want.begin(), want.end()));
  // 18 characters and the CR LF.
  EXPECT_EQ(ReadBytes("help.txt").size(), 20u);
  EXPECT_EQ(ReadAll(want), Lines{"No help available!"});
}

TEST_F(HelpFileTest, CreationNeverReplacesAFile) {
  WriteText("help.txt", "the player's own help\r\n");
  EXPECT_EXIT(REPORT_TO_STDERR(CreateHelpFile()), ::testing::ExitedWithCode(5),
              RuntimeReport(5, "help.txt: File exists"));
  EXPECT_EQ(ReadAll("the player's own help\r\n"), Lines{"the player's own help"});
}

// By default SIGXFSZ kills a process that writes past its file size limit. Ignoring it makes the
// write fail instead, so the program can reach its own exit with 101. The limit is set in the
// child alone, which is why the parent can create the file afterwards.
TEST_F(HelpFileTest, CreationOnAFullDiskLeavesNoHelpFile) {
  // Files may grow to 5 bytes only: the line does not fit. The limit also
  // cuts the death test's record of standard error, so only the exit code
  // tells the error number here.
  EXPECT_EXIT(REPORT_TO_STDERR({
                signal(SIGXFSZ, SIG_IGN);
                struct rlimit limit;
                limit.rlim_cur = limit.rlim_max = 5;
                setrlimit(RLIMIT_FSIZE, &limit);
                CreateHelpFile();
              }),
              ::testing::ExitedWithCode(101), "");
  ASSERT_TRUE(DirectoryEntries().empty()) << "a help file cut short stays for good";
  // With room again, the next try creates it whole.
  CreateHelpFile();
  EXPECT_EQ(ReadBytes("help.txt").size(), 20u);
  EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"help.txt"});
}

TEST_F(HelpFileTest, CreationInAnUnwritableDirectoryStops) {
  if (!CanBecomeUnprivileged()) GTEST_SKIP() << "cannot change user here";
  // Without write permission on the directory no entry can be made in it. Root is not held by
  // these bits, hence the change of user in the child.
  ASSERT_EQ(chmod(".", 0555), 0);
  EXPECT_EXIT(REPORT_TO_STDERR(BecomeUnprivileged(); CreateHelpFile()),
              ::testing::ExitedWithCode(5), RuntimeReport(5, "help.txt: Permission denied"));
  EXPECT_TRUE(DirectoryEntries().empty());
}

// The name exists, so the answer must not be Missing, which is the result that goes with creating
// the file.
TEST_F(HelpFileTest, DirectoryNamedLikeTheFileIsUnreadable) {
  ASSERT_EQ(mkdir("help.txt", 0755), 0);
  EXPECT_EQ(OpenHelpFile(), HelpOpenResult::Unreadable);
}

TEST_F(HelpFileTest, FileWithoutReadPermissionIsUnreadableAndKept) {
  if (!CanBecomeUnprivileged()) GTEST_SKIP() << "cannot change user here";
  // Mode 0200 allows writing but not reading. The child hands its result back as an exit code,
  // because its memory is gone when it ends.
  WriteBytes("help.txt", Bytes{'h', '\r', '\n'}, 0200);
  EXPECT_EXIT(
      {
        BecomeUnprivileged();
        _exit(OpenHelpFile() == HelpOpenResult::Unreadable ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadBytes("help.txt"), (Bytes{'h', '\r', '\n'}));
}

// Each call ends its process, so each needs a child of its own. The parent opens nothing, and Open
// stays false.
TEST_F(HelpFileTest, OperationsOnAFileNotOpenStopWith103) {
  char line[HelpLineLength + 1];
  EXPECT_EXIT(REPORT_TO_STDERR(ReadHelpLine(line)), ::testing::ExitedWithCode(103),
              RuntimeReport(103, "help.txt: file not open"));
  EXPECT_EXIT(REPORT_TO_STDERR(HelpTextEnded()), ::testing::ExitedWithCode(103),
              RuntimeReport(103, "help.txt: .+"));
  EXPECT_EXIT(REPORT_TO_STDERR(RewindHelpFile()), ::testing::ExitedWithCode(103),
              RuntimeReport(103, "help.txt: .+"));
  EXPECT_EXIT(REPORT_TO_STDERR(CloseHelpFile()), ::testing::ExitedWithCode(103),
              RuntimeReport(103, "help.txt: .+"));
}

// Players quote the place of a report: each operation keeps its own.
TEST_F(HelpFileTest, EachOperationReportsFromItsOwnPlace) {
  // The lambdas capture nothing and so convert to plain function pointers, which lets one loop run
  // them all. The string is the part of the reported place that follows "0004:".
  const std::pair<void (*)(), const char*> notOpen[] = {
      {[] { RewindHelpFile(); }, "0053"},
      {[] { HelpTextEnded(); }, "0059"},
      {[] {
         char line[HelpLineLength + 1];
         ReadHelpLine(line);
       },
       "005F"},
      {[] { CloseHelpFile(); }, "0071"},
  };
  for (const auto& [operation, place] : notOpen) {
    SCOPED_TRACE(place);
    // The pattern is anchored at both ends, so extra output before or after the report fails the
    // test too.
    EXPECT_EXIT(REPORT_TO_STDERR(operation()), ::testing::ExitedWithCode(103),
                std::string("^Runtime error 103 at 0004:") + place +
                    "\\.\nhelp\\.txt: file not open\n$");
  }
  WriteText("help.txt", "the player's own help\r\n");
  EXPECT_EXIT(REPORT_TO_STDERR(CreateHelpFile()), ::testing::ExitedWithCode(5),
              "^Runtime error 005 at 0004:0048\\.\nhelp\\.txt: File exists\n$");
}

TEST_F(HelpFileTest, AFileChangedWhileOpenIsReadAfreshFromTheTop) {
  WriteText("help.txt", "old one\r\nold two\r\n");
  ASSERT_EQ(OpenHelpFile(), HelpOpenResult::Opened);
  Open = true;
  char line[HelpLineLength + 1];
  ReadHelpLine(line);
  EXPECT_STREQ(line, "old one");
  // Rewritten in place: longer, then the same length at another time.
  WriteText("help.txt", "new one\r\nnew two\r\nnew three\r\n");
  RewindHelpFile();
  ReadHelpLine(line);
  EXPECT_STREQ(line, "new one");
  WriteText("help.txt", "NEW ONE\r\nnew two\r\nnew three\r\n");
  // The size is unchanged this time, so only the modification time can give the change away. It is
  // set by hand, after the write that would overwrite it, because two quick writes may get the
  // same time stamp. UTIME_OMIT leaves the access time alone.
  const struct timespec later[2] = {{0, UTIME_OMIT}, {1234567890, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, "help.txt", later, 0), 0);
  RewindHelpFile();
  ReadHelpLine(line);
  EXPECT_STREQ(line, "NEW ONE");
}

TEST_F(HelpFileTest, ReopeningStartsAtTheTop) {
  WriteText("help.txt", "top\r\nmore\r\n");
  ASSERT_EQ(OpenHelpFile(), HelpOpenResult::Opened);
  char line[HelpLineLength + 1];
  ReadHelpLine(line);
  // Opened a second time without a close between; the position left behind "top" must not carry
  // over. A single close in TearDown is enough.
  ASSERT_EQ(OpenHelpFile(), HelpOpenResult::Opened);
  Open = true;
  ReadHelpLine(line);
  EXPECT_STREQ(line, "top");
}

}  // namespace

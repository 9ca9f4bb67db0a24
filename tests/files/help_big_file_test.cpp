// Big help files: a key in the viewer must not read the file again, and a
// file with holes (sparse) reads exactly like the zero bytes it stands for.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "files/help_file.h"
#include "temp_dir_test.h"

namespace {

using Lines = std::vector<std::string>;
constexpr off_t Hole = 1 << 20;

// The lines of a text by the format's rules, straight from its bytes.
Lines ModelLines(const std::string& text) {
  const size_t end = std::min(text.find('\x1A'), text.size());
  Lines lines;
  size_t i = 0;
  while (i < end) {
    std::string line;
    while (i < end && text[i] != '\r') {
      if (line.size() < static_cast<size_t>(HelpLineLength)) line += text[i];
      ++i;
    }
    if (i < end && text[i] == '\r' && ++i < end && text[i] == '\n') ++i;
    lines.push_back(line);
  }
  return lines;
}

std::string ReadLine() {
  char line[HelpLineLength + 1];
  const int length = ReadHelpLine(line);
  return std::string(line, static_cast<size_t>(length));
}

Lines ReadToTheEnd() {
  Lines lines;
  while (!HelpTextEnded()) lines.push_back(ReadLine());
  return lines;
}

// What the viewer does for one key: from the top, skip the scroll position,
// then the 24 rows.
Lines ViewerKey(int scroll) {
  RewindHelpFile();
  for (int i = 0; i < scroll; ++i)
    if (!HelpTextEnded()) ReadLine();
  Lines rows;
  for (int row = 0; row < 24; ++row) rows.push_back(HelpTextEnded() ? "" : ReadLine());
  return rows;
}

// Bytes this process has read from files so far.
uint64_t BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  uint64_t value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return 0;
}

// Pieces of text with holes between them: a piece is written at its offset,
// and nothing in between.
struct Piece {
  off_t At;
  std::string Text;
};

// Writes the pieces and gives back the whole text, holes as zero bytes.
std::string WriteWithHoles(const std::vector<Piece>& pieces, off_t size) {
  int fd = open("help.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  EXPECT_GE(fd, 0);
  std::string text(static_cast<size_t>(size), '\0');
  for (const Piece& p : pieces) {
    EXPECT_EQ(pwrite(fd, p.Text.data(), p.Text.size(), p.At), static_cast<ssize_t>(p.Text.size()));
    text.replace(static_cast<size_t>(p.At), p.Text.size(), p.Text);
  }
  EXPECT_EQ(ftruncate(fd, size), 0);
  close(fd);
  return text;
}

// Whether this file system reports holes; where it does not, the reader
// reads the zero bytes of a hole one by one, correct but slow.
bool HolesShow() {
  int fd = open("holes", O_RDWR | O_CREAT | O_TRUNC, 0644);
  const bool show = fd >= 0 && ftruncate(fd, Hole) == 0 && lseek(fd, 0, SEEK_DATA) < 0;
  if (fd >= 0) close(fd);
  unlink("holes");
  return show;
}

std::string NumberedLines(const char* prefix, int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += prefix + std::to_string(i) + "\r\n";
  return text;
}

class HelpBigFileTest : public InTempDir {};

TEST_F(HelpBigFileTest, HolesReadAsTheZeroBytesTheyStandFor) {
  const std::string y300(300, 'y');
  const std::string many = NumberedLines("line ", 243) + std::string(300, 'q');
  struct Layout {
    const char* what;
    std::vector<Piece> pieces;
    off_t size;
  };
  const Layout layouts[] = {
      {"a hole inside the first line", {{0, "abc"}, {Hole, "def\r\nnext\r\n"}}, Hole + 11},
      {"a hole at the start", {{Hole, "\r\nafter\r\n"}}, Hole + 9},
      {"a hole at the end", {{0, "top\r\n"}}, 3 * Hole},
      {"a line cut inside a hole", {{0, "x\r\n" + std::string(200, 'y')}, {Hole, "\r\nz"}}, Hole + 3},
      {"a Ctrl-Z behind a hole", {{0, "x\r\n" + y300}, {2 * Hole, "\x1A" "hidden\r\n"}}, 2 * Hole + 9},
      {"a line end behind two holes", {{0, "x\r\n" + y300}, {Hole, "y"}, {3 * Hole, "\r\nw\r\n"}},
       3 * Hole + 5},
      {"nothing but a hole", {}, 3 * Hole},
      // Line 244, the last the viewer can show, runs into a hole; more after.
      {"a hole in line 244", {{0, many}, {Hole, "\r\n" + NumberedLines("more ", 30)}}, 0},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.what);
    off_t size = layout.size;
    if (size == 0) size = Hole + 2 + static_cast<off_t>(NumberedLines("more ", 30).size());
    const Lines want = ModelLines(WriteWithHoles(layout.pieces, size));
    ASSERT_EQ(OpenHelpFile(), HelpOpenResult::Opened);
    EXPECT_EQ(ReadToTheEnd(), want);
    // Again after a rewind, and as the viewer reads at the deepest scroll.
    RewindHelpFile();
    EXPECT_EQ(ReadToTheEnd(), want);
    Lines deepest(want.begin() + std::min<size_t>(220, want.size()),
                  want.begin() + std::min<size_t>(244, want.size()));
    deepest.resize(24);
    EXPECT_EQ(ViewerKey(220), deepest);
    EXPECT_EQ(ReadToTheEnd(), Lines(want.begin() + std::min<size_t>(244, want.size()), want.end()));
    CloseHelpFile();
  }
}

TEST_F(HelpBigFileTest, AKeyDoesNotReadTheFileAgain) {
  // 16 MB in one line between two short ones: every key used to read it all.
  {
    std::string text = "first\r\n" + std::string(16 << 20, 'x') + "\r\nthird\r\n";
    WriteText("help.txt", text);
  }
  ASSERT_EQ(OpenHelpFile(), HelpOpenResult::Opened);
  const Lines top = ViewerKey(0);
  EXPECT_EQ(top[0], "first");
  EXPECT_EQ(top[1], std::string(255, 'x'));
  EXPECT_EQ(top[2], "third");
  const uint64_t before = BytesRead();
  for (int key = 0; key < 20; ++key) EXPECT_EQ(ViewerKey(key % 2 == 0 ? 0 : 220)[0], key % 2 == 0 ? "first" : "");
  EXPECT_LT(BytesRead() - before, 1u << 20) << "bytes read for 20 keys";
  CloseHelpFile();
}

TEST_F(HelpBigFileTest, AFileThatIsOneHugeHoleIsNotReadThrough) {
  if (!HolesShow()) GTEST_SKIP() << "this file system does not report holes";
  const int fd = open("help.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, off_t{1} << 30), 0);
  close(fd);
  const uint64_t before = BytesRead();
  ASSERT_EQ(OpenHelpFile(), HelpOpenResult::Opened);
  for (int key = 0; key < 20; ++key) {
    const Lines rows = ViewerKey(key % 2 == 0 ? 0 : 220);
    EXPECT_EQ(rows[0], key % 2 == 0 ? std::string(255, '\0') : "");
    EXPECT_EQ(rows[1], "");
  }
  EXPECT_LT(BytesRead() - before, 1u << 20) << "bytes read to open and for 20 keys";
  CloseHelpFile();
}

}  // namespace

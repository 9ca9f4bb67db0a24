// The data files on Windows' own calls, under Wine: bytes read and written
// as they are, the refusals with the numbers and words the reports have
// always had, the save put in place whole and alone, in a folder named
// outside ASCII.
#include <gtest/gtest.h>

#include <windows.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/settings.h"
#include "files/file_io.h"
#include "files/help_file.h"
#include "files/output_file.h"
#include "files/palette_file.h"
#include "files/picture_file.h"
#include "files/settings_file.h"
#include "output_regex.h"
#include "test_bytes.h"

namespace fs = std::filesystem;

namespace {

class WindowsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Old = fs::current_path();
    Dir = fs::temp_directory_path() /
          (L"Spiele für Anna " + std::to_wstring(GetCurrentProcessId()));
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    fs::current_path(Dir);
    Settings = SettingsRecord{};
  }
  void TearDown() override {
    fs::current_path(Old);
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(Dir, ignored))
      SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(Dir, ignored);
  }
  static void Write(const char* name, const Bytes& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  static Bytes Read(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static std::set<std::string> Entries() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.insert(entry.path().filename().string());
    return names;
  }
  static void ReadOnly(const char* name) {
    ASSERT_TRUE(SetFileAttributesW(fs::path(name).c_str(), FILE_ATTRIBUTE_READONLY));
  }
  fs::path Old, Dir;
};

// The report, its place and its second line, as the run-time I/O check writes it.
std::string Report(int number, const std::string& detail) {
  char head[64];
  std::snprintf(head, sizeof head, "^Runtime error %03d at [0-9A-F]{4}:[0-9A-F]{4}\\.\\n", number);
  return head + detail + "\\n";
}

// A child that ends with the report: its standard output goes where the death
// test reads.
#define REPORTING(statement)   \
  do {                         \
    std::fflush(stdout);       \
    _dup2(2, 1);               \
    statement;                 \
  } while (0)

TEST_F(WindowsFiles, PicturesAndPalettesAreReadAsBytesNeverAsText) {
  // Line ends and the text end byte, which a file opened as text would change.
  Bytes picture(64001);
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = uint8_t("\r\n\x1A\x00\xFF"[i % 5]);
  Write("back1.dph", picture);
  std::vector<uint8_t> page(64000, 7);
  LoadPicture(page.data(), "back1.dph");
  EXPECT_TRUE(std::equal(page.begin(), page.end(), picture.begin()));

  Bytes palette(1000);
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = uint8_t("\r\n\x1A"[i % 3] + 4 * (i % 7));
  Write("palette.dph", palette);
  Palette loaded;
  LoadPalette("palette.dph", loaded);
  for (int i = 0; i < 768; ++i) ASSERT_EQ(loaded[i], palette[1000 - 768 + i] >> 2) << i;
}

TEST_F(WindowsFiles, TheSystemsRefusalsKeepTheirOldNumbersAndWords) {
  struct {
    const char* Name;
    int Number;
    const char* Reason;
  } const cases[] = {
      {"palette.dph", 2, "No such file or directory"},
      {"kein Ordner\\palette.dph", 3, "Not a directory"},
  };
  for (const auto& c : cases) {
    int error = 0;
    EXPECT_LT(OpenForReading(c.Name, error), 0) << c.Name;
    EXPECT_EQ(SystemRefusal(error).Number, c.Number) << c.Name;
    EXPECT_STREQ(SystemRefusal(error).Reason, c.Reason) << c.Name;
  }
  fs::create_directory("intro.pal");
  int error = 0;
  EXPECT_LT(OpenForReading("intro.pal", error), 0);
  EXPECT_EQ(SystemRefusal(error).Number, 5) << "a folder named like a palette";
  // A palette that is not there: the size of a file not open is asked for.
  EXPECT_EXIT(REPORTING(Palette p; LoadPalette("credits.pal", p)), ::testing::ExitedWithCode(103),
              OutputMatches(Report(103, "credits.pal: No such file or directory")));
}

TEST_F(WindowsFiles, AShortPictureEndsTheRunWithError100) {
  Write("Intro.dph", Bytes(63999, 1));
  std::vector<uint8_t> page(64000);
  EXPECT_EXIT(REPORTING(LoadPicture(page.data(), "Intro.dph")), ::testing::ExitedWithCode(100),
              OutputMatches(Report(100, "Intro.dph: .+")));
}

TEST_F(WindowsFiles, TheSettingsAreSavedWholeUnderTheirOwnNameAndNothingIsLeftBeside) {
  LoadSettings();
  SaveSettings();
  EXPECT_EQ(Read("data.dph"), Words({7, 6, 4, 1, 0}));
  // Over an older, longer file, and over what a killed game left.
  Write("data.dph", Words({8, 8, 5, 3, 1, 99}));
  Write("data.dph.new", Bytes(3, 9));
  LoadSettings();
  Settings.Columns = 9;
  SaveSettings();
  EXPECT_EQ(Read("data.dph"), Words({9, 8, 5, 3, 1}));
  EXPECT_EQ(Entries(), (std::set<std::string>{"data.dph"}));
}

// Another game reads the settings, or a virus scanner looks at them, just as
// this one saves: the save waits for the moment to pass instead of failing.
TEST_F(WindowsFiles, ASaveOutlastsAReaderThatHoldsTheSettingsForAMoment) {
  Write("data.dph", Words({8, 8, 5, 3, 1}));
  int error = 0;
  const int reader = OpenForReading("data.dph", error);
  ASSERT_GE(reader, 0) << error;
  std::thread done([reader] {
    Sleep(150);
    CloseFile(reader);
  });
  LoadSettings();
  Settings.Rows = 9;
  SaveSettings();
  done.join();
  EXPECT_EQ(Read("data.dph"), Words({8, 9, 5, 3, 1}));
  EXPECT_EQ(Entries(), (std::set<std::string>{"data.dph"}));
}

TEST_F(WindowsFiles, AReadOnlySettingsFileIsRefusedWithError5AndKept) {
  Write("data.dph", Words({8, 8, 5, 3, 1}));
  ReadOnly("data.dph");
  LoadSettings();
  Settings.Level = 2;
  EXPECT_EXIT(REPORTING(SaveSettings()), ::testing::ExitedWithCode(5),
              OutputMatches(Report(5, "data.dph: Permission denied")));
  EXPECT_EQ(Read("data.dph"), Words({8, 8, 5, 3, 1}));
  EXPECT_EQ(Entries(), (std::set<std::string>{"data.dph"}));
}

TEST_F(WindowsFiles, TwoGamesSavingAtOnceTakeNewFilesOfTheirOwn) {
  NewFile first, second;
  ASSERT_EQ(StartNewFile("data.dph", first), 0);
  ASSERT_EQ(StartNewFile("data.dph", second), 0);
  EXPECT_STREQ(first.Name, "data.dph.new");
  EXPECT_STREQ(second.Name, "data.dph.new1") << "the first one's lock keeps its name";
  AbandonNewFile(second);
  AbandonNewFile(first);
  EXPECT_TRUE(Entries().empty());
}

// The session record's file: at a free name it grows as it is written, and
// others may read it meanwhile; over an old file the old one stays whole
// until the new one is, then the new one takes its place; a folder or a
// device takes none.
TEST_F(WindowsFiles, AnOutputFileIsAFileOfItsOwnPutInPlaceWhole) {
  const Bytes first = {'f', 'i', 'r', 's', 't', '\n'}, again = {'a', 'g', 'a', 'i', 'n', '\n'};
  ASSERT_EQ(StartOutputFile("record.txt"), 0);
  WriteOutputFile(first.data(), first.size());
  EXPECT_EQ(Read("record.txt"), first);
  EXPECT_EQ(FinishOutputFile(), 0);
  EXPECT_EQ(Read("record.txt"), first);

  ASSERT_EQ(StartOutputFile("record.txt"), 0);
  WriteOutputFile(again.data(), again.size());
  EXPECT_EQ(Read("record.txt"), first) << "the old file went before the new was whole";
  EXPECT_EQ(FinishOutputFile(), 0);
  EXPECT_EQ(Read("record.txt"), again);
  EXPECT_EQ(Entries(), std::set<std::string>{"record.txt"});

  // A record that cannot be put in place (another program holds the old file
  // open and lets nobody replace it) is told at the end: the old file stays
  // as it was, and nothing is left beside it.
  const HANDLE holder = CreateFileW(L"record.txt", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  ASSERT_EQ(StartOutputFile("record.txt"), 0);
  WriteOutputFile(first.data(), first.size());
  EXPECT_EQ(FinishOutputFile(), EACCES);
  CloseHandle(holder);
  EXPECT_EQ(Read("record.txt"), again);
  EXPECT_EQ(Entries(), std::set<std::string>{"record.txt"});

  fs::create_directory("Ordner");
  EXPECT_EQ(StartOutputFile("Ordner"), NotAPlainFile);
  EXPECT_EQ(StartOutputFile("NUL"), NotAPlainFile);
  const std::u8string whole = (Dir / L"record.txt").u8string();
  EXPECT_TRUE(NamesSameFile("record.txt", reinterpret_cast<const char*>(whole.c_str())));
  EXPECT_FALSE(NamesSameFile("record.txt", "Ordner"));
  EXPECT_FALSE(NamesSameFile("record.txt", "nothing.txt"));
}

TEST_F(WindowsFiles, AMissingHelpFileIsCreatedWithItsOneLine) {
  ASSERT_EQ(OpenHelpFile(), HelpOpenResult::Missing);
  CreateHelpFile();
  const std::string text = "No help available!\r\n";
  EXPECT_EQ(Read("help.txt"), Bytes(text.begin(), text.end()));
  ASSERT_EQ(OpenHelpFile(), HelpOpenResult::Opened);
  char line[HelpLineLength + 1];
  ASSERT_GE(ReadHelpLine(line), 0);
  EXPECT_STREQ(line, "No help available!");
  CloseHelpFile();
  EXPECT_EQ(Entries(), (std::set<std::string>{"help.txt"}));
}

}  // namespace

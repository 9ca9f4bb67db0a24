/*
 * Checks that loading a picture copies the first 64000 bytes of a file into a page. A picture that
 * cannot be opened is passed over and the page keeps its contents, while one that opens but is too
 * short ends the program with error 100. The page is filled with a known byte beforehand, so the
 * tests can tell which bytes a load has written.
 */
#include "files/picture_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include "files/runtime_error.h"
#include "temp_dir_test.h"
#include "video/pages.h"

namespace {

class PictureFileTest : public InTempDir {
 protected:
  void SetUp() override {
    InTempDir::SetUp();
    // Shared with death-test children, so the page can be looked at after a
    // load that ended the program.
    void* memory = mmap(nullptr, PageSize, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS,
                        -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    Page = static_cast<uint8_t*>(memory);
    std::fill(Page, Page + PageSize, Before);
  }
  void TearDown() override {
    munmap(Page, PageSize);
    InTempDir::TearDown();
  }
  bool PageUnchanged() const {
    return std::all_of(Page, Page + PageSize, [](uint8_t b) { return b == Before; });
  }
  static constexpr uint8_t Before = 0xA5;
  uint8_t* Page = nullptr;
};

TEST_F(PictureFileTest, LoadsTheFirst64000Bytes) {
  // Bytes behind the first 64000 are ignored. A write past the page is not looked for here, only
  // the page's own contents.
  for (size_t size : {64000u, 64001u, 64128u, 200000u}) {
    SCOPED_TRACE(size);
    Bytes file = Pattern(size);
    WriteBytes("back1.dph", file);
    std::fill(Page, Page + PageSize, Before);
    LoadPicture(Page, "back1.dph");
    EXPECT_TRUE(std::equal(Page, Page + PageSize, file.begin()));
  }
}

TEST_F(PictureFileTest, ReadOnlyPictureLoads) {
  if (!CanBecomeUnprivileged()) GTEST_SKIP() << "cannot change user here";
  WriteBytes("pictures.dph", Pattern(64000), 0444);
  EXPECT_EXIT(
      {
        BecomeUnprivileged();
        LoadPicture(Page, "pictures.dph");
        _exit(Page[PageSize - 1] == Pattern(64000)[PageSize - 1] ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(PictureFileTest, PictureThatCannotBeOpenedLeavesThePageSilently) {
  struct Case {
    const char* what;
    void (*make)();
  };
  // The name asked for is Intro.dph, so intro.dph counts as missing where file names are
  // case-sensitive. Opening a pipe for reading normally waits for a writer, and there is none
  // here: the load has to return all the same.
  const Case cases[] = {
      {"missing", [] {}},
      {"other letter case", [] { WriteBytes("intro.dph", Pattern(64000)); }},
      {"a directory", [] { ASSERT_EQ(mkdir("Intro.dph", 0755), 0); }},
      {"a pipe", [] { ASSERT_EQ(mkfifo("Intro.dph", 0644), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case with a fresh directory and a freshly filled page, since the cases use the
    // same name for different kinds of entries.
    InTempDir::TearDown();
    InTempDir::SetUp();
    c.make();
    testing::internal::CaptureStdout();
    LoadPicture(Page, "Intro.dph");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(PageUnchanged());
  }
}

TEST_F(PictureFileTest, UnreadablePictureLeavesThePage) {
  if (!CanBecomeUnprivileged()) GTEST_SKIP() << "cannot change user here";
  WriteBytes("credits.dph", Pattern(64000), 0000);
  EXPECT_EXIT(
      {
        BecomeUnprivileged();
        LoadPicture(Page, "credits.dph");
        _exit(PageUnchanged() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(PictureFileTest, ShortPictureStopsWithTheBytesReadInThePage) {
  const Bytes file = Pattern(63999);
  WriteBytes("back1.dph", file);
  EXPECT_EXIT(REPORT_TO_STDERR(LoadPicture(Page, "back1.dph")), ::testing::ExitedWithCode(100),
              RuntimeReport(100, "back1.dph: .+"));
  // The child did the loading, but its writes show here through the shared mapping. All 63999
  // bytes have arrived, and the last byte of the page, at index 63999, still holds the fill value.
  EXPECT_TRUE(std::equal(file.begin(), file.end(), Page));
  EXPECT_EQ(Page[63999], Before);
}

TEST_F(PictureFileTest, EmptyPictureStops) {
  WriteBytes("back1.dph", {});
  EXPECT_EXIT(REPORT_TO_STDERR(LoadPicture(Page, "back1.dph")), ::testing::ExitedWithCode(100),
              RuntimeReport(100, "back1.dph: .+"));
  EXPECT_TRUE(PageUnchanged());
}

}  // namespace

// The machine's window part on its own, with the test standing in for the
// window's system: where the picture stands, the one scaling rule for the
// pixels shown and the points clicked, and when the program waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/machine/window.h"

namespace {

// The rule as a window shows it, written out here on its own: window pixel
// `offset` of `extent` shows picture pixel floor(offset * size / extent).
int Shows(int offset, int extent, int size) { return int(int64_t(offset) * size / extent); }

// Counted by the callbacks that SetUp hands to the window part. They stand at namespace level so
// that lambdas without captures can reach them.
long FrameWaits = 0, InputWaits = 0, PicturesShown = 0;

class WindowPartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The machine is reset before the backend is put in place and the window gets its size, so no
    // state of an earlier test carries over.
    MachineReset();
    FrameWaits = InputWaits = PicturesShown = 0;
    UseWindowAsBackend(WindowSystem{nullptr, [] { ++InputWaits; }, [] { ++FrameWaits; },
                                    [] { ++PicturesShown; }, nullptr, nullptr});
    // 960x720 is exactly 4:3, so the picture fills the window without bars until a test resizes
    // it.
    WindowResized(960, 720);
  }
  // One mouse reading (function 3), its results dropped: the tests below only look at the waits it
  // causes.
  static void Read() {
    uint16_t regs[4] = {3, 0, 0, 0};
    MouseDriverCall(regs[0], regs[1], regs[2], regs[3]);
  }
};

TEST(LetterboxTest, FourToThreeCentredWithBars) {
  // A window wider than 4:3 gets bars at the sides: 1200x600 leaves 600 * 4 / 3 = 800 for the
  // picture and (1200 - 800) / 2 = 200 for each bar. At 321x240 the one spare column cannot be
  // halved, so X stays 0. A window without width gives an empty rectangle.
  struct {
    int Width, Height;
    PictureRect Rect;
  } cases[] = {
      {960, 720, {0, 0, 960, 720}},    {1200, 600, {200, 0, 800, 600}},
      {800, 1000, {0, 200, 800, 600}}, {1920, 1080, {240, 0, 1440, 1080}},
      {321, 240, {0, 0, 320, 240}},    {0, 100, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const PictureRect r = LetterboxRect(c.Width, c.Height);
    EXPECT_EQ(r.X, c.Rect.X) << c.Width << "x" << c.Height;
    EXPECT_EQ(r.Y, c.Rect.Y) << c.Width << "x" << c.Height;
    EXPECT_EQ(r.Width, c.Rect.Width) << c.Width << "x" << c.Height;
    EXPECT_EQ(r.Height, c.Rect.Height) << c.Width << "x" << c.Height;
  }
}

TEST_F(WindowPartTest, PointsMapAndClampIntoThePicture) {
  WindowResized(1200, 600);   // the picture at {200, 0, 800, 600}
  // The scale here is 2.5 window pixels across and 3 down for each picture pixel. Point 202 is
  // offset 2, and 2 * 320 / 800 = 0.8 falls to pixel 0; offset 3 gives 1.2 and so pixel 1. A point
  // in a bar or beyond the window returns false but still yields the nearest edge pixel.
  struct {
    int PointX, PointY, X, Y;
    bool Inside;
  } cases[] = {
      {200, 0, 0, 0, true},       {999, 599, 319, 199, true}, {600, 300, 160, 100, true},
      {202, 2, 0, 0, true},       {203, 3, 1, 1, true},       {100, 300, 0, 100, false},
      {199, -4, 0, 0, false},     {1000, 600, 319, 199, false}, {5000, 5000, 319, 199, false},
  };
  for (const auto& c : cases) {
    int x = -1, y = -1;
    EXPECT_EQ(WindowPictureAt(c.PointX, c.PointY, x, y), c.Inside) << c.PointX << "," << c.PointY;
    EXPECT_EQ(x, c.X) << c.PointX << "," << c.PointY;
    EXPECT_EQ(y, c.Y) << c.PointX << "," << c.PointY;
  }
}

// At every size, below the picture's own and above twice it, each window
// pixel shows the picture pixel of the rule, a point there lands on that same
// pixel, and every picture pixel shows somewhere once the window is as large
// as the picture.
TEST_F(WindowPartTest, EveryWindowPixelShowsAndTakesThePicturePixelOfTheOneRule) {
  VideoGraphicsMode();
  uint8_t* screen = VideoScreenMemory();
  // Neighbours differ by 7 across and 13 down (modulo 256), so a picture shifted by one pixel does
  // not match.
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) screen[y * ScreenWidth + x] = uint8_t(x * 7 + y * 13);
  // Red i and green i / 4 together differ for every register, even if only the low six bits of red
  // count.
  for (int i = 0; i < 256; ++i) VideoSetColorRegister(uint8_t(i), uint8_t(i), uint8_t(i / 4), 63);
  uint32_t words[256];
  {
    // The unscaled picture gives the 32-bit word of each colour index on the screen, the reference
    // for the scaled pixels below.
    std::vector<uint32_t> one(PageBytes);
    DisplayPixels(one.data(), ScreenWidth, PixelOrder::Argb);
    for (int i = 0; i < PageBytes; ++i) words[screen[i]] = one[size_t(i)];
  }
  const struct {
    int Width, Height;
  } sizes[] = {{320, 200}, {321, 241}, {500, 375}, {600, 700},   {640, 480},
               {959, 719}, {1001, 637}, {1366, 768}, {1920, 1080}, {3001, 2000}};
  for (const auto& size : sizes) {
    WindowResized(size.Width, size.Height);
    const PictureRect rect = MachineWindow.Picture;
    std::vector<uint8_t> indices(size_t(rect.Width) * size_t(rect.Height));
    std::vector<uint32_t> pixels(indices.size());
    WindowIndices(indices.data(), rect.Width);
    WindowPixels(pixels.data(), rect.Width, PixelOrder::Argb);
    // Mismatches are counted and reported once for each size, as a failure for each pixel would
    // flood the output.
    int wrongShown = 0, wrongTaken = 0;
    std::vector<bool> seen(PageBytes);
    for (int y = 0; y < rect.Height; ++y)
      for (int x = 0; x < rect.Width; ++x) {
        const int px = Shows(x, rect.Width, ScreenWidth), py = Shows(y, rect.Height, ScreenHeight);
        const size_t at = size_t(y) * size_t(rect.Width) + size_t(x);
        const uint8_t expected = screen[py * ScreenWidth + px];
        wrongShown += indices[at] != expected || pixels[at] != words[expected];
        // The same window pixel goes back through the pointer mapping, with the picture's corner
        // added because points count from the window's corner.
        int tx = -1, ty = -1;
        WindowPictureAt(rect.X + x, rect.Y + y, tx, ty);
        wrongTaken += tx != px || ty != py;
        seen[size_t(py * ScreenWidth + px)] = true;
      }
    EXPECT_EQ(wrongShown, 0) << size.Width << "x" << size.Height << ": pixels shown off the rule";
    EXPECT_EQ(wrongTaken, 0) << size.Width << "x" << size.Height << ": points taken off the rule";
    // In a 320x200 window the 4:3 picture is narrower than 320, so some columns cannot show; such
    // sizes skip this test.
    if (rect.Width >= ScreenWidth && rect.Height >= ScreenHeight) {
      EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0) << size.Width << "x" << size.Height;
    }
  }
}

TEST_F(WindowPartTest, TheTextScreenIsScaledByTheSameRule) {
  VideoTextMode();
  ConsoleSetBackground(1);
  ConsoleSetTextColor(14);
  ConsoleWrite("Drophaven scales its text screen too", 36);
  std::vector<uint8_t> text(size_t(TextPixelWidth) * TextPixelHeight);
  DisplayIndices(text.data(), TextPixelWidth);
  for (const int width : {700, 1001, 1366}) {
    WindowResized(width, width * 3 / 4);
    // The rectangle is read back, not assumed: 1001x750 is slightly wider than 4:3, so the picture
    // does not take the full width.
    const PictureRect rect = MachineWindow.Picture;
    std::vector<uint8_t> indices(size_t(rect.Width) * size_t(rect.Height));
    WindowIndices(indices.data(), rect.Width);
    int wrong = 0;
    for (int y = 0; y < rect.Height; ++y)
      for (int x = 0; x < rect.Width; ++x)
        wrong += indices[size_t(y) * size_t(rect.Width) + size_t(x)] !=
                 text[size_t(Shows(y, rect.Height, TextPixelHeight)) * TextPixelWidth +
                      size_t(Shows(x, rect.Width, TextPixelWidth))];
    EXPECT_EQ(wrong, 0) << width;
  }
}

// ---- when the program waits ----------------------------------------------------

TEST_F(WindowPartTest, AReadingWaitsForTheNextFrameAfterAFrameAndForInputOnceNothingIsNew) {
  VideoGraphicsMode();
  Read();
  EXPECT_EQ(PicturesShown, 1) << "the first reading shows the window";
  EXPECT_EQ(FrameWaits + InputWaits, 0) << "and brought something new: no wait";
  Read();
  EXPECT_EQ(FrameWaits, 1) << "one quiet reading: the next frame";
  Read();
  EXPECT_EQ(InputWaits, 1) << "two: input";
  VideoScreenWritten();   // the same picture again: nothing new
  Read();
  EXPECT_EQ(InputWaits, 2);
  VideoScreenMemory()[0] = 9;
  VideoScreenWritten();   // shown at once
  EXPECT_EQ(PicturesShown, 2);
  Read();
  EXPECT_EQ(FrameWaits, 2) << "a new picture: the reading waits for the display";
  WindowPointerMoved(10, 10);
  Read();
  // Still the two waits of each kind from before: the pointer's move kept this reading from
  // waiting.
  EXPECT_EQ(FrameWaits + InputWaits, 4) << "input is new, and no frame since the last wait";
  Read();
  Read();
  EXPECT_EQ(InputWaits, 3);
  // Button changes still queued for readings are new at every reading.
  WindowButton(LeftButton, true, false, 100, 100);
  WindowButton(LeftButton, false, false, 100, 100);
  WindowButton(LeftButton, true, false, 100, 100);
  // Two readings follow for three queued changes, so neither finds the queue empty, and the total
  // must stand still.
  const long waits = FrameWaits + InputWaits;
  Read();
  Read();
  EXPECT_EQ(FrameWaits + InputWaits, waits);
}

TEST_F(WindowPartTest, AKeyReadWaitsForInputOnlyWhenNoKeyAndNoBreakIsThere) {
  static int step = 0;
  // The counter is static so that the lambda needs no capture; setting it here keeps a repeated
  // run from starting at the old count.
  step = 0;
  // The first wait returns without a key, so ReadKeyCode must look again and wait once more
  // instead of returning nothing.
  MachineWindow.System.WaitForInput = [] {
    ++InputWaits;
    if (++step == 2) {   // the second wait brings the key
      const uint8_t key = 'k';
      WindowTyped(&key, 1);
    }
  };
  EXPECT_EQ(ReadKeyCode(), 'k');
  EXPECT_EQ(InputWaits, 2);
  const uint8_t key = 'q';
  WindowTyped(&key, 1);
  EXPECT_EQ(ReadKeyCode(), 'q');
  EXPECT_EQ(InputWaits, 2) << "a waiting key needs no wait";
  WindowBreak();
  EXPECT_TRUE(KeyWaiting()) << "the break counts as a key";
  // KeyWaiting only reports the break, so it is cleared by hand here.
  Machine.BreakPending = 0;
}

using WindowPartDeathTest = WindowPartTest;

TEST_F(WindowPartDeathTest, AWindowClosedEndsTheProgramOnlyWhenItAsksForInput) {
  SetCloseHandler([] {
    ConsoleWriteLine("closed");
    EndProcess(3);
  });
  MachineRequestClose();
  // Neither writing a frame nor asking whether a key waits may run the close handler, though the
  // request already stands.
  VideoScreenWritten();
  EXPECT_FALSE(KeyWaiting());
  // EXPECT_EXIT runs its statement in a child process, so the request still stands here for the
  // second case. Code 3 comes from the handler above; the empty pattern accepts whatever is
  // written to stderr.
  EXPECT_EXIT(Read(), ::testing::ExitedWithCode(3), "");
  EXPECT_EXIT(ReadKeyCode(), ::testing::ExitedWithCode(3), "");
}

}  // namespace

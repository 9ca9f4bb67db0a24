// Where the picture stands in a window, and which pixel is under a point.
#include <gtest/gtest.h>

#include "platform/machine/letterbox.h"
#include "platform/platform.h"

namespace {

// The largest 4:3 rectangle that fits is centred, and what is left over is halved into two bars.
// In 1200 x 600 the height decides: 600 * 4 / 3 = 800 wide, leaving bars of 200. In 321 x 240 the
// one spare column halves to 0, so X stays 0. A window with no width gives an empty rectangle.
TEST(LetterboxTest, FourToThreeCentredWithBars) {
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

// The 800 x 600 rectangle shows 320 x 200 pixels, 2.5 window pixels to a column and 3 to a row.
// Point (203, 3) lies 3 pixels in: 3 * 320 / 800 gives column 1.
TEST(LetterboxTest, PointsMapAndClampIntoThePicture) {
  const PictureRect rect = {200, 0, 800, 600};   // a 1200 x 600 window
  struct {
    int PointX, PointY, X, Y;
    bool Inside;
  } cases[] = {
      {200, 0, 0, 0, true},       {999, 599, 319, 199, true}, {600, 300, 160, 100, true},
      {202, 2, 0, 0, true},       {203, 3, 1, 1, true},       {100, 300, 0, 100, false},
      {199, -4, 0, 0, false},     {1000, 600, 319, 199, false}, {5000, 5000, 319, 199, false},
  };
  for (const auto& c : cases) {
    // Starting at -1 shows that a point on the bars still gets a clamped position written,
    // although the result is false.
    int x = -1, y = -1;
    EXPECT_EQ(PointToPicture(rect, ScreenWidth, ScreenHeight, c.PointX, c.PointY, x, y),
              c.Inside)
        << c.PointX << "," << c.PointY;
    EXPECT_EQ(x, c.X) << c.PointX << "," << c.PointY;
    EXPECT_EQ(y, c.Y) << c.PointX << "," << c.PointY;
  }
}

TEST(LetterboxTest, EveryPicturePixelIsReachedAtTheDefaultSize) {
  const PictureRect rect = LetterboxRect(960, 720);
  bool seenX[ScreenWidth] = {}, seenY[ScreenHeight] = {};
  for (int w = 0; w < 960; ++w) {
    int x, y;
    PointToPicture(rect, ScreenWidth, ScreenHeight, w, 0, x, y);
    // The result is used as an index unchecked, so this relies on the mapping staying within
    // 0..319.
    seenX[x] = true;
  }
  for (int h = 0; h < 720; ++h) {
    int x, y;
    PointToPicture(rect, ScreenWidth, ScreenHeight, 0, h, x, y);
    seenY[y] = true;
  }
  for (bool seen : seenX) EXPECT_TRUE(seen);
  for (bool seen : seenY) EXPECT_TRUE(seen);
}

}  // namespace

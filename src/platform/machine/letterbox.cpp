/*
 * Fits a 4:3 picture into a drawable and maps points of the drawable back to picture pixels.
 * LetterboxRect gives the rectangle that the other functions take, so it has to be computed again
 * when the drawable changes size.
 */
#include "platform/machine/letterbox.h"

#include <algorithm>
#include <cstdint>

#include "platform/machine/machine.h"

PictureRect LetterboxRect(int width, int height) {
  if (width <= 0 || height <= 0) return {0, 0, 0, 0};
  // Compares the shapes without division. A 1000 x 600 drawable is too wide (3000 > 2400), so the
  // picture is 800 wide with 100 left on each side.
  if (width * 3 > height * 4) {
    const int w = height * 4 / 3;
    return {(width - w) / 2, 0, w, height};
  }
  const int h = width * 3 / 4;
  return {0, (height - h) / 2, width, h};
}

bool PointToPicture(const PictureRect& rect, int pictureWidth, int pictureHeight, int pointX,
                    int pointY, int& x, int& y) {
  // With no picture area there is nothing to divide by, so the answer is the middle of the
  // picture.
  if (rect.Width <= 0 || rect.Height <= 0) {
    x = pictureWidth / 2;
    y = pictureHeight / 2;
    return false;
  }
  const int dx = pointX - rect.X, dy = pointY - rect.Y;
  const bool inside = dx >= 0 && dy >= 0 && dx < rect.Width && dy < rect.Height;
  // Floor division, so points left of or above the picture clamp to 0.
  const int px = dx < 0 ? -1 : int(int64_t(dx) * pictureWidth / rect.Width);
  // The product is taken in 64 bits so that large coordinates cannot overflow.
  const int py = dy < 0 ? -1 : int(int64_t(dy) * pictureHeight / rect.Height);
  x = std::clamp(px, 0, pictureWidth - 1);
  y = std::clamp(py, 0, pictureHeight - 1);
  return inside;
}

bool PointOnPicture(const PictureRect& rect, int pointX, int pointY) {
  int x = 0, y = 0;
  return PointToPicture(rect, ScreenWidth, ScreenHeight, pointX, pointY, x, y);
}

void MovePointerOver(const PictureRect& rect, int pointX, int pointY) {
  int x = 0, y = 0;
  PointToPicture(rect, ScreenWidth, ScreenHeight, pointX, pointY, x, y);
  MachineMovePointer(x, y);
}

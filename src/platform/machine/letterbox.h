// Where the 4:3 picture stands in a window (or a page's canvas), and which
// picture pixel lies under a point of it: shared by the backends that scale
// the picture into a window.
#pragma once

// The largest 4:3 rectangle in a drawable of this size, centred, with black
// bars on the other sides.
struct PictureRect {
  int X, Y, Width, Height;
};
PictureRect LetterboxRect(int width, int height);
// The pixel of a picture of pictureWidth x pictureHeight under a point of
// the drawable, clamped into the picture. Returns whether the point lies on
// the picture at all.
bool PointToPicture(const PictureRect& rect, int pictureWidth, int pictureHeight, int pointX,
                    int pointY, int& x, int& y);

// The same for the graphics screen, where the pointer lives: whether a point
// of the drawable lies on the picture (only there does a press count), and
// the game's hand moved to the screen pixel under a point, clamped to the
// picture's edge (for the real pointer's motion).
bool PointOnPicture(const PictureRect& rect, int pointX, int pointY);
void MovePointerOver(const PictureRect& rect, int pointX, int pointY);

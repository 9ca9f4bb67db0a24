/*
 * Opens its own connection to the display, reads the window's size, fetches its pixels in one
 * image and unpacks them into packed RGB bytes. The outputs are written only once the image has
 * arrived, so a failed call leaves them as they were.
 */
#include "x11_shot.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Scales one colour field to 0..255 using the mask's own width. With mask 0x07E0 the shift is 5
// and top is 63, so a field of 31 gives 31 * 255 / 63 = 125.
int Channel(unsigned long pixel, unsigned long mask) {
  // With no set bit in the mask the search for its lowest bit would never end.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  const unsigned long value = (pixel & mask) >> shift, top = mask >> shift;
  return int(value * 255 / top);
}

// A window that went away while being read is no reason to end the test.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

bool TakeWindowShot(const std::string& display, unsigned long window, int& width, int& height,
                    std::vector<uint8_t>& rgb) {
  Display* connection = XOpenDisplay(display.c_str());
  if (connection == nullptr) return false;
  // Xlib's default handler exits the process on a protocol error. The replacement is process-wide
  // and stays installed after this function returns.
  XSetErrorHandler(IgnoreErrors);
  XWindowAttributes attributes;
  bool ok = XGetWindowAttributes(connection, window, &attributes) != 0;
  XImage* image = ok ? XGetImage(connection, window, 0, 0, unsigned(attributes.width),
                                 unsigned(attributes.height), AllPlanes, ZPixmap)
                     : nullptr;
  if (image != nullptr) {
    width = attributes.width;
    height = attributes.height;
    rgb.resize(size_t(width) * height * 3);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const unsigned long p = XGetPixel(image, x, y);
        uint8_t* out = &rgb[(size_t(y) * width + x) * 3];
        out[0] = uint8_t(Channel(p, image->red_mask));
        out[1] = uint8_t(Channel(p, image->green_mask));
        out[2] = uint8_t(Channel(p, image->blue_mask));
      }
    XDestroyImage(image);
  }
  XCloseDisplay(connection);
  return image != nullptr;
}

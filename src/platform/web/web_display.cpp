// The machine's picture in the page's canvas: scaled by the window part to
// its size in the viewport and shown 1:1, in device pixels, so the browser's
// own scaling never decides which picture pixel a screen pixel shows.
#include <vector>

#include "platform/web/web_page.h"

namespace {
std::vector<uint32_t> Pixels;
}  // namespace

void ShowPicture() {
  const PictureRect rect = MachineWindow.Picture;
  if (rect.Width <= 0 || rect.Height <= 0) return;
  Pixels.resize(size_t(rect.Width) * size_t(rect.Height));
  WindowPixels(Pixels.data(), rect.Width, PixelOrder::Abgr);
  HostShowPicture(Pixels.data(), rect.Width, rect.Height);
  // The system pointer shows over the text screen only.
  const PictureRect& placed = Page.Placed;
  if (placed.X != rect.X || placed.Y != rect.Y || placed.Width != rect.Width ||
      placed.Height != rect.Height || Page.PlacedGraphics != Machine.GraphicsMode) {
    Page.Placed = rect;
    Page.PlacedGraphics = Machine.GraphicsMode;
    HostPlacePicture(rect.X, rect.Y, rect.Width, rect.Height, Machine.GraphicsMode ? 1 : 0);
  }
}

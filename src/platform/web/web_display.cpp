// The machine's picture in the page's canvas: drawn at the machine's own
// resolution and scaled by the page, crisp, into the largest 4:3 rectangle.
#include "platform/web/web_page.h"

namespace {
uint32_t Pixels[TextPixelWidth * TextPixelHeight];
}  // namespace

void PlacePicture() {
  Page.Picture = LetterboxRect(Page.ViewWidth, Page.ViewHeight);
  Page.Placed = true;
  Page.PlacedGraphics = Machine.GraphicsMode;
  HostPlacePicture(Page.Picture.X, Page.Picture.Y, Page.Picture.Width, Page.Picture.Height,
                   Machine.GraphicsMode ? 1 : 0);
}

void ShowPicture() {
  const int width = DisplayWidth(), height = DisplayHeight();
  DisplayPixels(Pixels, width, PixelOrder::Abgr);
  HostShowPicture(Pixels, width, height);
  // The system pointer shows over the text screen only.
  if (!Page.Placed || Page.PlacedGraphics != Machine.GraphicsMode) PlacePicture();
  DisplayShown();
  ++Page.Shown;
}

void ShowPictureChanges() {
  if (DisplayChanged()) ShowPicture();
}

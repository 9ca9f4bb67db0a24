// StartUp and ShutDown: everything that brackets the menu.
#include "screens/startup.h"

#include <cstdlib>

#include "files/palette_file.h"
#include "files/picture_file.h"
#include "files/runtime_error.h"
#include "platform/platform.h"
#include "video/mouse.h"
#include "video/pages.h"
#include "video/sprites.h"

namespace {

void* MallocPage(size_t size) { return std::malloc(size); }

}  // namespace

void* (*AllocatePage)(size_t size) = MallocPage;

namespace {

bool PagesHeld = false;
bool ShutDownDone = false;

uint8_t* AcquirePage() {
  auto* page = static_cast<uint8_t*>(AllocatePage(PageSize));
  if (page == nullptr) RuntimeError(ErrNoPages, SourceStartUp, __LINE__);
  return page;
}

// The intro stays up until a button is down or a key waits; the key is left
// in the queue for the menu's first frame.
void WaitForIntroEnd() {
  int16_t x, y;
  bool button;
  for (;;) {
    MouseRead(x, y, button);
    if (button) return;
    if (KeyWaiting()) return;
  }
}

}  // namespace

bool PagesAcquired() { return PagesHeld; }

void StartUp() {
  if (!MousePresent()) {
    ConsoleClear();
    ConsoleWriteLine("You need a mouse");
    EndProcess(1);
  }
  MouseReset();
  MouseXRange(0, 319);
  MouseYRange(0, 199);
  MouseMoveTo(160, 100);

  SheetPage = AcquirePage();
  BackPage = AcquirePage();
  WorkPage = AcquirePage();
  PagesHeld = true;
  ClearPage(SheetPage);
  ClearPage(BackPage);
  ClearPage(WorkPage);

  DefineSprites();
  LoadPicture(SheetPage, "pictures.dph");
  LoadPicture(BackPage, "Intro.dph");
  LoadPalette("palette.dph", GamePalette);
  LoadPalette("intro.pal", IntroPalette);
  LoadPalette("credits.pal", CreditsPalette);
  // Colour 0 is the cleared screen between views; it must be black whatever
  // the palette file holds.
  GamePalette[0] = GamePalette[1] = GamePalette[2] = 0;

  EnterGraphics();
  SetPalette(IntroPalette);
  CopyPage(BackPage, Screen);
  LoadPicture(BackPage, "back1.dph");
  WaitForIntroEnd();
  ClearPage(Screen);
  SetPalette(GamePalette);
}

void ShutDown() {
  if (ShutDownDone) return;
  ShutDownDone = true;
  std::free(SheetPage);
  SheetPage = nullptr;
  std::free(BackPage);
  BackPage = nullptr;
  std::free(WorkPage);
  WorkPage = nullptr;
  PagesHeld = false;
  MouseReset();
  LeaveGraphics();
}

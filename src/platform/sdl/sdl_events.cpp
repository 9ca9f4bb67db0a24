// The window's events, turned into machine input. Events are taken only when
// the machine asks for input (at a mouse reading or a key read), so what the
// player does reaches the program at the same moments as a script's commands.
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/sdl_x11.h"

namespace {

void Handed() { ++SdlWindow.Poll.Input; }

void KeyDown(const SDL_KeyboardEvent& event) {
  const KeyTranslation key = TranslateSdlKey(event.keysym.sym, event.keysym.mod);
  switch (key.Action) {
    case KeyAction::Codes:
      MachineQueueKey(key.Codes, key.Count);
      Handed();
      break;
    case KeyAction::Break:
      MachinePressBreak();
      Handed();
      break;
    case KeyAction::ToggleFullScreen:
      if (!event.repeat) ToggleFullScreen();
      break;
    case KeyAction::None:
      break;
  }
}

void TextInput(const SDL_TextInputEvent& event) {
  uint8_t codes[sizeof event.text];
  const int count = TranslateText(event.text, codes, int(sizeof codes));
  for (int i = 0; i < count; ++i) MachineQueueKey(&codes[i], 1);
  if (count > 0) Handed();
}

// Window coordinates in the drawable's pixels (they differ on a high-DPI
// screen).
void ToDrawable(int& x, int& y) {
  if (SdlWindow.Renderer == nullptr) return;
  int windowWidth = 0, windowHeight = 0, width = 0, height = 0;
  SDL_GetWindowSize(SdlWindow.Window, &windowWidth, &windowHeight);
  SDL_GetRendererOutputSize(SdlWindow.Renderer, &width, &height);
  if (windowWidth > 0 && windowHeight > 0) {
    x = int(int64_t(x) * width / windowWidth);
    y = int(int64_t(y) * height / windowHeight);
  }
}

// Only motion of the real pointer moves the game's pointer: a button event
// must not undo a move the program made (the credits park it in a corner).
void Motion(int x, int y) {
  ToDrawable(x, y);
  SdlWindow.PointerX = x;
  SdlWindow.PointerY = y;
  SdlWindow.PointerInWindow = true;
  MovePointerOver(CurrentPictureRect(), x, y);
  Handed();
  UpdateSystemCursor();
}

uint16_t ButtonBit(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return LeftButton;
    case SDL_BUTTON_RIGHT: return RightButton;
    case SDL_BUTTON_MIDDLE: return MiddleButton;
    default: return 0;
  }
}

// A press that starts outside the picture is ignored; a release always
// counts, so a drag that ends outside still lets go.
void Button(const SDL_MouseButtonEvent& event) {
  const uint16_t bit = ButtonBit(event.button);
  if (bit == 0) return;
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    int x = event.x, y = event.y;
    ToDrawable(x, y);
    if (!PointOnPicture(CurrentPictureRect(), x, y)) return;
    SdlWindow.Buttons |= bit;
  } else {
    if ((SdlWindow.Buttons & bit) == 0) return;
    SdlWindow.Buttons &= uint16_t(~bit);
  }
  MachineSetButtons(SdlWindow.Buttons);
  Handed();
}

void WindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      MachineClose();
      break;
    case SDL_WINDOWEVENT_ENTER:
      SdlWindow.PointerInWindow = true;
      UpdateSystemCursor();
      break;
    case SDL_WINDOWEVENT_LEAVE:
      SdlWindow.PointerInWindow = false;
      UpdateSystemCursor();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      SdlWindow.RedrawNeeded = true;
      UpdateSystemCursor();
      break;
    default:
      break;
  }
}

void HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      MachineClose();
      break;
    case SDL_WINDOWEVENT:
      WindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
      KeyDown(event.key);
      break;
    case SDL_TEXTINPUT:
      TextInput(event.text);
      break;
    case SDL_MOUSEMOTION:
      Motion(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      Button(event.button);
      break;
    case SDL_SYSWMEVENT:
      X11TakeEvent(event);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      SdlWindow.RedrawNeeded = true;
      break;
    default:
      break;
  }
}

}  // namespace

void PumpEvents() {
  if (TerminalInterrupt) {
    TerminalInterrupt = 0;
    MachinePressBreak();
    Handed();
  }
  if (SdlWindow.Window == nullptr) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  // Destroyed by another program: nothing can be drawn any more, and the end
  // is the normal one, settings saved, as if the window had been closed.
  if (X11WindowGone()) {
    SdlWindow.Renderer = nullptr;
    MachineClose();
  }
}

void WaitForEvents(int milliseconds) {
  if (SdlWindow.Window != nullptr) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, milliseconds)) HandleEvent(event);
  }
  PumpEvents();
}

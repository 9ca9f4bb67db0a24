// The window's events, turned into the window part's calls. Events are taken
// only when the machine asks for input (at a mouse reading or a key read), so
// what the player does reaches the program at the same moments as a script's
// commands.
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/sdl_x11.h"

namespace {

// SDL tells the text a key types in an event of its own, right after the
// key's: the key and its modifiers decide whether the text counts. Text that
// follows anything else (an input method's) is typed.
SDL_Keysym LastKey = {};

void KeyDown(const SDL_KeyboardEvent& event) {
  LastKey = event.keysym;
  const KeyTranslation key = TranslateSdlKey(event.keysym.sym, event.keysym.mod);
  if (WindowKey(key) == KeyAction::ToggleFullScreen && !event.repeat) ToggleFullScreen();
}

// The text of the press just before, or of none (key is empty).
void TextInput(const SDL_TextInputEvent& event, const SDL_Keysym& key) {
  if (!SdlTextIsTyped(key.sym, key.mod, event.text)) return;
  uint8_t codes[sizeof event.text];
  WindowTyped(codes, TranslateText(event.text, codes, int(sizeof codes)));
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

void Motion(int x, int y) {
  ToDrawable(x, y);
  WindowPointerMoved(x, y);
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

void Button(const SDL_MouseButtonEvent& event) {
  int x = event.x, y = event.y;
  ToDrawable(x, y);
  const bool down = event.type == SDL_MOUSEBUTTONDOWN;
  WindowButton(ButtonBit(event.button), down, down && event.clicks >= 2, x, y);
}

void Wheel(const SDL_MouseWheelEvent& event) {
  WindowWheel(event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y);
}

void WindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      MachineRequestClose();
      break;
    case SDL_WINDOWEVENT_LEAVE:
      WindowPointerLeft();
      UpdateSystemCursor();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      WindowRedrawNeeded();
      MeasureWindow();
      UpdateSystemCursor();
      break;
    default:
      break;
  }
}

void HandleEvent(const SDL_Event& event) {
  const SDL_Keysym key = LastKey;   // the press this event may belong to
  LastKey = {};
  switch (event.type) {
    case SDL_QUIT:
      MachineRequestClose();
      break;
    case SDL_WINDOWEVENT:
      WindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
      KeyDown(event.key);
      break;
    case SDL_TEXTINPUT:
      TextInput(event.text, key);
      break;
    case SDL_MOUSEMOTION:
      Motion(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      Button(event.button);
      break;
    case SDL_MOUSEWHEEL:
      Wheel(event.wheel);
      break;
    case SDL_SYSWMEVENT:
      X11TakeEvent(event);
      MeasureWindow();
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      WindowRedrawNeeded();
      break;
    default:
      break;
  }
}

}  // namespace

void PumpEvents() {
  if (TerminalInterrupt) {
    TerminalInterrupt = 0;
    WindowBreak();
  }
  if (SdlWindow.Window == nullptr) return;
  MeasureWindow();
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  // Destroyed by another program: nothing can be drawn any more, and the end
  // is the normal one, settings saved, as if the window had been closed.
  if (X11WindowGone()) {
    SdlWindow.Renderer = nullptr;
    MachineRequestClose();
  }
}

void WaitForEvents(int milliseconds) {
  if (SdlWindow.Window != nullptr) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, milliseconds)) HandleEvent(event);
  }
  PumpEvents();
}

#include <csignal>

#include "platform/platform.h"
#include "platform/sdl/key_translate.h"
#include "platform/sdl/sdl_window.h"

extern volatile std::sig_atomic_t TerminalInterrupt;

namespace {

void PushCodes(const uint8_t* codes, int count) {
  // A full queue drops the key, as a full keyboard buffer did.
  FifoPush(Window.keys, codes, count);
}

void KeyDown(const SDL_KeyboardEvent& event) {
  const KeyTranslation key = TranslateKeyDown(event.keysym.sym, event.keysym.mod);
  switch (key.action) {
    case KeyAction::Codes:
      PushCodes(key.codes, key.count);
      break;
    case KeyAction::Break:
      Window.breakPending = true;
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
  const int count = TranslateTextInput(event.text, codes, int(sizeof codes));
  for (int i = 0; i < count; ++i) PushCodes(&codes[i], 1);
}

void PointerAt(int x, int y) {
  Window.windowX = x;
  Window.windowY = y;
  int width = 0, height = 0, px = 0, py = 0;
  SDL_GetWindowSize(Window.window, &width, &height);
  WindowToPicture(LetterboxRect(width, height), x, y, px, py);
  PointerMoved(Window.pointer, px, py);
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

void WindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      Window.closePending = true;
      break;
    case SDL_WINDOWEVENT_ENTER:
      Window.pointerInWindow = true;
      UpdateSystemCursor();
      break;
    case SDL_WINDOWEVENT_LEAVE:
      Window.pointerInWindow = false;
      UpdateSystemCursor();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      Window.redrawNeeded = true;
      UpdateSystemCursor();
      break;
    default:
      break;
  }
}

void HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      Window.closePending = true;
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
      Window.pointerInWindow = true;
      PointerAt(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      PointerAt(event.button.x, event.button.y);
      PointerButton(Window.pointer, ButtonBit(event.button.button),
                    event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      Window.redrawNeeded = true;
      break;
    default:
      break;
  }
}

void TakeTerminalInterrupt() {
  if (TerminalInterrupt) {
    TerminalInterrupt = 0;
    Window.breakPending = true;
  }
}

// Set once the program's end has begun: closing again must not restart it.
bool Closing = false;

[[noreturn]] void RunCloseHandler() {
  Closing = true;
  if (Window.closeHandler != nullptr) Window.closeHandler();
  // The handler is the program's normal end; should it come back, end anyway.
  EndProcess(0);
}

}  // namespace

void PumpEvents() {
  if (Window.window != nullptr) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
  }
  TakeTerminalInterrupt();
}

void WaitForEvents(int milliseconds) {
  if (Window.window != nullptr) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, milliseconds)) HandleEvent(event);
  }
  PumpEvents();
}

void BeginPoll() {
  PumpEvents();
  if (Window.closePending) {
    Window.closePending = false;
    if (!Closing) RunCloseHandler();
  }
  ShowChanges();
}

void CheckBreak() {
  TakeTerminalInterrupt();
  if (!Window.breakPending) return;
  Window.breakPending = false;
  ConsoleWriteLine("^C");
  EndProcess(255);
}

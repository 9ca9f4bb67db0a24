// The machine as each backend delivers it: one table of cases, run against
// the headless runner (input as script commands), the window (real SDL
// events on SDL's offscreen video driver, so no display is needed) and the
// page (the browser's events as page.js hands them over, with the tests
// standing in for the page); in the Windows build, under Wine, the headless
// runner and the Windows window (backend_win32_driver.cpp). Each
// case gives its input the way the backend's player would, lets the program
// make its calls, and checks what the program reads and what the backend
// shows.
#ifndef _WIN32
#include <SDL.h>
#endif
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "headless_test_support.h"
#include "key_cases.h"
#include "platform/machine/machine.h"
#include "png_decode.h"
#include "window_points.h"
#ifdef _WIN32
#include "backend_win32_driver.h"
#else
#include "page_stand_in.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_window.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_page.h"
#endif

namespace {

struct Reading {
  int X, Y;
  bool Down;
  bool operator==(const Reading&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Reading& r) {
  return out << "(" << r.X << ", " << r.Y << (r.Down ? ", down)" : ", up)");
}

// The one scaling rule, written out here on its own: along an axis where the
// display's `size` pixels stand in `extent` window pixels, window pixel
// `offset` shows display pixel floor(offset * size / extent).
int Shows(int offset, int extent, int size) { return int(int64_t(offset) * size / extent); }

// Pixels of what a backend shows (width x height, 8-bit RGB) unlike the
// display's picture (DisplayPixels) under the rule.
int WrongPixels(const std::vector<uint8_t>& shown, int width, int height,
                const std::vector<uint32_t>& picture) {
  int wrong = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t p = picture[size_t(Shows(y, height, DisplayHeight())) * size_t(DisplayWidth()) +
                                 size_t(Shows(x, width, DisplayWidth()))];
      const uint8_t* q = &shown[(size_t(y) * size_t(width) + size_t(x)) * 3];
      wrong += q[0] != uint8_t(p >> 16) || q[1] != uint8_t(p >> 8) || q[2] != uint8_t(p);
    }
  return wrong;
}


// ---- the backends ---------------------------------------------------------

// How a key reaches each of these backends: an SDL key event with the text
// it types, the script's words for it (nullptr where a script has none), and
// the DOM's key and code with Ctrl and Alt (nullptr where a page has none).
struct KeyInput {
  SDL_Keycode Sdl;
  uint16_t Modifiers;
  const char* Text;
  const char* Script;
  const char* DomKey = nullptr;
  const char* DomCode = nullptr;
  bool Ctrl = false, Alt = false;
  // Windows: the virtual key, whether it is an extended one, and the
  // character WM_CHAR brings (0 for none).
  uint16_t Vk = 0;
  bool VkExtended = false;
  uint16_t Char = 0;
};

struct BackendDriver {
  const char* Name;
  bool KeepsQuickClicks;
  // Gives the window a drawing area of this size (nullptr: the backend has
  // no window around the picture).
  void (*Resize)(int width, int height);
  void (*Start)();
  // The real pointer goes over picture pixel (x, y); the window's variant of
  // a point outside the picture is a point in the bar beside that edge.
  void (*PointerAt)(int x, int y);
  // The real pointer goes over this pixel of the window (nullptr: no window).
  void (*PointerAtWindow)(int x, int y);
  void (*Press)();
  void (*Release)();
  // A press the system counts as the second of a double click (nullptr: the
  // backend has no double clicks).
  void (*DoublePress)();
  // False when the backend has no way to give this key.
  bool (*Key)(const KeyInput& key);
  void (*Close)();
  void (*Break)();
  // Before a program call that takes input.
  void (*BeforeReading)();
  void (*BeforeKeyRead)();
  // What the backend shows of the picture, at its size in the window (the
  // machine's own without a window), 8-bit RGB.
  std::vector<uint8_t> (*Shown)(int& width, int& height);
  // The wheel turned by notches away from the player (positive), and a
  // click on the text screen; a script gives the keys a window makes of them.
  void (*Wheel)(int notches);
  void (*TextClick)();
  // The window's title (nullptr: the backend has no title).
  std::string (*Title)();
};

void Nothing() {}

// -- headless: the input is a script, taken when the program asks.

std::string PendingScript;

void HeadlessStart() {
  HeadlessReset();
  PendingScript.clear();
}
void HeadlessAdd(const std::string& line) { PendingScript += line + "\n"; }
void HeadlessPointerAt(int x, int y) {
  HeadlessAdd("mouse " + std::to_string(x) + " " + std::to_string(y));
}
void HeadlessPress() { HeadlessAdd("down"); }
void HeadlessRelease() { HeadlessAdd("up"); }
bool HeadlessKey(const KeyInput& key) {
  if (key.Script == nullptr) return false;
  HeadlessAdd(std::string("key ") + key.Script);
  return true;
}
void HeadlessClose() { HeadlessAdd("close"); }
void HeadlessBreak() { HeadlessAdd("break"); }
void HeadlessLoad(const std::string& tail) {
  ScriptError error;
  ASSERT_TRUE(HeadlessAppendScript(PendingScript + tail, error)) << ScriptErrorMessage(error);
  PendingScript.clear();
}
void HeadlessBeforeReading() { HeadlessLoad("reads 1\n"); }
void HeadlessBeforeKeyRead() { HeadlessLoad(""); }
// The wheel is the keys Up and Down on the text screen, and nothing on a
// graphics screen; a click on the text screen is Esc.
void HeadlessWheel(int notches) {
  if (Machine.GraphicsMode) return;
  for (; notches > 0; --notches) HeadlessAdd("key up");
  for (; notches < 0; ++notches) HeadlessAdd("key down");
}
void HeadlessTextClick() { HeadlessAdd("key esc"); }
std::vector<uint8_t> HeadlessShown(int& width, int& height) {
  const std::string path = FreshFolder() + "shown.png";
  DecodedPng png;
  if (!HeadlessWriteScreenPng(path.c_str()) || !DecodePng(path, png)) return {};
  width = png.Width;
  height = png.Height;
  return png.Rgb;
}

#ifndef _WIN32
// -- the window: SDL events, taken when the program asks.

Uint32 WindowId() { return SDL_GetWindowID(SdlWindow.Window); }

// Where the last motion put the real pointer, as SDL gives it with a button.
int RealPointerX = 0, RealPointerY = 0;

void WindowResize(int width, int height) {
  SDL_SetWindowSize(SdlWindow.Window, width, height);
  SDL_PumpEvents();
  MeasureWindow();
}

void WindowStart() {
  if (SdlWindow.Window == nullptr) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    // The failing ends below would wait for their message box to be closed.
    setenv("DROPHAVEN_NO_MESSAGE_BOX", "1", 1);
    OpenGameWindow();
  }
  MachineReset();
  UseSdlWindowAsBackend();
  WindowResize(960, 720);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void Push(SDL_Event& event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

void WindowPointerAtWindow(int x, int y) {
  SDL_Event event = {};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = WindowId();
  event.motion.x = RealPointerX = x;
  event.motion.y = RealPointerY = y;
  Push(event);
}

void WindowPointerAt(int x, int y) {
  const PictureRect rect = MachineWindow.Picture;
  WindowPointerAtWindow(WindowPointFor(x, ScreenWidth, rect.X, rect.Width),
                        WindowPointFor(y, ScreenHeight, rect.Y, rect.Height));
}

// A button event carries the place of the real pointer; the backend must not
// take it from there.
void WindowButton(Uint32 type, Uint8 clicks) {
  SDL_Event event = {};
  event.type = type;
  event.button.windowID = WindowId();
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = clicks;
  event.button.x = RealPointerX;
  event.button.y = RealPointerY;
  Push(event);
}
void WindowPress() { WindowButton(SDL_MOUSEBUTTONDOWN, 1); }
void WindowDoublePress() { WindowButton(SDL_MOUSEBUTTONDOWN, 2); }
void WindowRelease() { WindowButton(SDL_MOUSEBUTTONUP, 1); }

bool WindowKey(const KeyInput& key) {
  if (key.Sdl != SDLK_UNKNOWN) {
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.windowID = WindowId();
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key.Sdl;
    event.key.keysym.mod = key.Modifiers;
    Push(event);
  }
  if (key.Text != nullptr) {
    SDL_Event event = {};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = WindowId();
    std::snprintf(event.text.text, sizeof event.text.text, "%s", key.Text);
    Push(event);
  }
  return true;
}

void SdlWheel(int notches) {
  SDL_Event event = {};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.windowID = WindowId();
  event.wheel.y = notches;
  event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  Push(event);
}
void SdlTextClick() {
  WindowPress();
  WindowRelease();
}
std::string SdlTitle() { return SDL_GetWindowTitle(SdlWindow.Window); }

void WindowClose() {
  SDL_Event event = {};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = WindowId();
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  Push(event);
}
void WindowBreak() { WindowKey(KeyInput{SDLK_c, KMOD_LCTRL, nullptr, nullptr}); }

// The window's drawable read back, the picture's rectangle cut from it.
std::vector<uint8_t> WindowShown(int& width, int& height) {
  int drawableWidth = 0, drawableHeight = 0;
  SDL_GetRendererOutputSize(SdlWindow.Renderer, &drawableWidth, &drawableHeight);
  std::vector<uint32_t> pixels(static_cast<size_t>(drawableWidth) * drawableHeight);
  if (SDL_RenderReadPixels(SdlWindow.Renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                           drawableWidth * 4) != 0)
    return {};
  const PictureRect rect = MachineWindow.Picture;
  width = rect.Width;
  height = rect.Height;
  return PictureFromWindow(pixels.data(), drawableWidth, rect);
}

// -- the page: the events page.js passes on, in device pixels of the viewport.

int PagePointerX = 0, PagePointerY = 0;

void PageStart() {
  MachineReset();
  UsePageAsBackend();
  StandIn = PageStandIn{};
  WebViewport(960, 720);
}
void PagePointerAtWindow(int x, int y) {
  PagePointerX = x;
  PagePointerY = y;
  WebPointerMove(x, y);
}
void PagePointerAt(int x, int y) {
  const PictureRect rect = MachineWindow.Picture;
  PagePointerAtWindow(WindowPointFor(x, ScreenWidth, rect.X, rect.Width),
                      WindowPointFor(y, ScreenHeight, rect.Y, rect.Height));
}
void PagePress() { WebPointerButton(0, 1, PagePointerX, PagePointerY, 1); }
void PageDoublePress() { WebPointerButton(0, 1, PagePointerX, PagePointerY, 2); }
void PageRelease() { WebPointerButton(0, 0, PagePointerX, PagePointerY, 0); }
bool PageKeyDown(const KeyInput& key) {
  if (key.DomKey == nullptr) return false;
  WebKeyDown(key.DomKey, key.DomCode, key.Ctrl, key.Alt, 0, 0);
  return true;
}
// A browser's notch: an event of some 100 pixels, towards the player for a
// turn down.
void PageWheel(int notches) {
  for (; notches > 0; --notches) WebWheel(-100, 0);
  for (; notches < 0; ++notches) WebWheel(100, 0);
}
void PageTextClick() {
  PagePress();
  PageRelease();
}
std::string PageTitle() { return StandIn.Title; }
void PageClose() { WebLeave(); }
void PageBreak() { WebKeyDown("c", "KeyC", 1, 0, 0, 0); }
// The canvas, placed 1:1 over the picture's rectangle.
std::vector<uint8_t> PageShown(int& width, int& height) {
  const PictureRect rect = MachineWindow.Picture;
  if (StandIn.X != rect.X || StandIn.Y != rect.Y || StandIn.PlacedWidth != StandIn.Width ||
      StandIn.PlacedHeight != StandIn.Height)
    return {};
  width = StandIn.Width;
  height = StandIn.Height;
  std::vector<uint8_t> rgb;
  for (uint32_t p : StandIn.Pixels) {
    rgb.push_back(uint8_t(p));
    rgb.push_back(uint8_t(p >> 8));
    rgb.push_back(uint8_t(p >> 16));
  }
  return rgb;
}

#endif

#ifdef _WIN32
bool Win32KeyInput(const KeyInput& key) {
  return Win32Key(key.Vk, key.VkExtended, key.Char, key.Ctrl, key.Alt);
}
void Win32TextClick() {
  Win32Press();
  Win32Release();
}

const BackendDriver Backends[] = {
    {"Headless", false, nullptr, HeadlessStart, HeadlessPointerAt, nullptr, HeadlessPress,
     HeadlessRelease, nullptr, HeadlessKey, HeadlessClose, HeadlessBreak, HeadlessBeforeReading,
     HeadlessBeforeKeyRead, HeadlessShown, HeadlessWheel, HeadlessTextClick, nullptr},
    {"Window", true, Win32Resize, Win32Start, Win32PointerAt, Win32PointerAtWindow, Win32Press,
     Win32Release, Win32DoublePress, Win32KeyInput, Win32Close, Win32Break, Win32BeforeReading,
     Nothing, Win32Shown, Win32Wheel, Win32TextClick, Win32Title},
};
#else
const BackendDriver Backends[] = {
    {"Headless", false, nullptr, HeadlessStart, HeadlessPointerAt, nullptr, HeadlessPress,
     HeadlessRelease, nullptr, HeadlessKey, HeadlessClose, HeadlessBreak, HeadlessBeforeReading,
     HeadlessBeforeKeyRead, HeadlessShown, HeadlessWheel, HeadlessTextClick, nullptr},
    {"Window", true, WindowResize, WindowStart, WindowPointerAt, WindowPointerAtWindow,
     WindowPress, WindowRelease, WindowDoublePress, WindowKey, WindowClose, WindowBreak, Nothing,
     Nothing, WindowShown, SdlWheel, SdlTextClick, SdlTitle},
    {"Page", true, WebViewport, PageStart, PagePointerAt, PagePointerAtWindow, PagePress,
     PageRelease, PageDoublePress, PageKeyDown, PageClose, PageBreak, Nothing, Nothing, PageShown,
     PageWheel, PageTextClick, PageTitle},
};
#endif

// ---- the cases ------------------------------------------------------------

class BackendTest : public ::testing::TestWithParam<BackendDriver> {
 protected:
  void SetUp() override {
    // SDL's drivers start threads of their own: a death test runs in a
    // fresh process rather than a fork of this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GetParam().Start();
  }
  const BackendDriver& B() { return GetParam(); }

  static void Driver(uint16_t function, int16_t cx = 0, int16_t dx = 0) {
    uint16_t regs[4] = {function, 0, static_cast<uint16_t>(cx), static_cast<uint16_t>(dx)};
    MouseDriverCall(regs[0], regs[1], regs[2], regs[3]);
  }
  // The start-up's calls: reset, the picture as range, the pointer centred;
  // then the graphics screen, where the game reads the mouse.
  static void SetUpMouseAsTheGameDoes() {
    Driver(0);
    Driver(7, 0, 319);
    Driver(8, 0, 199);
    Driver(4, 160, 100);
    VideoGraphicsMode();
  }
  Reading Read() {
    B().BeforeReading();
    uint16_t regs[4] = {3, 0, 0, 0};
    MouseDriverCall(regs[0], regs[1], regs[2], regs[3]);
    return {int16_t(regs[2]), int16_t(regs[3]), regs[1] != 0};
  }
  uint8_t ReadKey() {
    B().BeforeKeyRead();
    return ReadKeyCode();
  }
  // The codes the program reads for a key, up to the "#" typed after it.
  std::vector<uint8_t> CodesFor(const KeyInput& key) {
    B().Key(key);
    B().Key(KeyInput{SDLK_3, KMOD_LSHIFT, "#", "\"#\"", "#", "Digit3", false, false, 0, false, '#'});
    std::vector<uint8_t> codes;
    for (uint8_t code = ReadKey(); code != '#'; code = ReadKey()) codes.push_back(code);
    return codes;
  }
};
using BackendDeathTest = BackendTest;

void PrintTo(const BackendDriver& backend, std::ostream* out) { *out << backend.Name; }

std::string BackendName(const ::testing::TestParamInfo<BackendDriver>& info) {
  return info.param.Name;
}

INSTANTIATE_TEST_SUITE_P(EveryBackend, BackendTest, ::testing::ValuesIn(Backends), BackendName);
INSTANTIATE_TEST_SUITE_P(EveryBackend, BackendDeathTest, ::testing::ValuesIn(Backends),
                         BackendName);

TEST_P(BackendTest, EveryKeyGivesTheSameCodes) {
  for (const KeyCase& c : KeyCases) {
    const KeyInput input{c.Sdl,    c.SdlModifiers, c.Text, c.Script, c.DomKey,
                         c.DomCode, c.Ctrl, c.Alt, c.Vk, c.VkExtended, c.Char};
    if (c.Script == nullptr && std::string(B().Name) == "Headless") continue;
    EXPECT_EQ(CodesFor(input), std::vector<uint8_t>(c.Codes, c.Codes + c.Count)) << c.What;
  }
}

TEST_P(BackendTest, KeysArriveOnlyWhenTheProgramReads) {
  SetUpMouseAsTheGameDoes();
  B().Key(KeyInput{SDLK_ESCAPE, 0, nullptr, "esc", "Escape", "Escape", false, false, 0x1B, false,
                   0x1B});
  // A key test takes no input: the key arrives with the next reading.
  EXPECT_FALSE(KeyWaiting());
  Read();
  EXPECT_TRUE(KeyWaiting());
  EXPECT_TRUE(KeyWaiting());   // and the test never takes the key
  EXPECT_EQ(ReadKey(), 27);
  EXPECT_FALSE(KeyWaiting());
}

TEST_P(BackendTest, TheDriverReportsThePointerWithinTheProgramsRanges) {
  SetUpMouseAsTheGameDoes();
  EXPECT_EQ(Read(), (Reading{160, 100, false})) << "until the pointer moves";
  const struct {
    int X, Y;
    Reading Expected;
  } cases[] = {
      {0, 0, {0, 0, false}},         {319, 199, {319, 199, false}},
      {100, 50, {100, 50, false}},   {-1, 120, {0, 120, false}},
      {330, 120, {319, 120, false}}, {200, -1, {200, 0, false}},
      {200, 250, {200, 199, false}},
  };
  for (const auto& c : cases) {
    B().PointerAt(c.X, c.Y);
    EXPECT_EQ(Read(), c.Expected) << c.X << "," << c.Y;
  }
  // A range set later confines the readings at once.
  Driver(8, 10, 189);
  B().PointerAt(50, 5);
  EXPECT_EQ(Read(), (Reading{50, 10, false}));
}

TEST_P(BackendTest, AButtonEventNeverMovesThePointer) {
  SetUpMouseAsTheGameDoes();
  B().PointerAt(250, 60);
  EXPECT_EQ(Read(), (Reading{250, 60, false}));
  // The credits hold the pointer in the corner; a click that does not move
  // the mouse must not bring it back to where the real pointer is.
  Driver(4, 0, 0);
  B().Press();
  EXPECT_EQ(Read(), (Reading{0, 0, true}));
  Driver(4, 0, 0);
  B().Release();
  EXPECT_EQ(Read(), (Reading{0, 0, false}));
}

TEST_P(BackendTest, QuickClicksCountWhereTheMachineKeepsThem) {
  SetUpMouseAsTheGameDoes();
  B().PointerAt(40, 40);
  Read();
  // Three clicks between two readings, the pointer moving after the first.
  B().Press();
  B().Release();
  B().PointerAt(60, 60);
  B().Press();
  B().Release();
  B().Press();
  B().Release();
  std::vector<Reading> readings;
  for (int i = 0; i < 7; ++i) readings.push_back(Read());
  if (B().KeepsQuickClicks) {
    const std::vector<Reading> expected = {{40, 40, true},  {40, 40, false}, {60, 60, true},
                                           {60, 60, false}, {60, 60, true},  {60, 60, false},
                                           {60, 60, false}};
    EXPECT_EQ(readings, expected) << "each press is seen where it was made";
  } else {
    EXPECT_EQ(readings, std::vector<Reading>(7, Reading{60, 60, false}))
        << "a DOS driver keeps no trace of them";
  }
}

// The help reads keys alone: on the text screen a notch of the wheel is the
// Up or Down key and a click is Esc, and the program's mouse sees neither;
// the graphics screens read no wheel, and a click there is the mouse's.
TEST_P(BackendTest, OnTheTextScreenTheWheelIsUpAndDownAndAClickIsEsc) {
  SetUpMouseAsTheGameDoes();
  B().PointerAt(100, 100);
  EXPECT_EQ(Read(), (Reading{100, 100, false}));
  VideoTextMode();
  B().Wheel(-2);
  B().Wheel(1);
  B().TextClick();
  B().Wheel(-1);
  EXPECT_EQ(CodesFor(KeyInput{SDLK_UNKNOWN, 0, nullptr, nullptr}),
            (std::vector<uint8_t>{0, 80, 0, 80, 0, 72, 27, 0, 80}));
  EXPECT_EQ(Read(), (Reading{100, 100, false})) << "the click never reaches the mouse";

  VideoGraphicsMode();
  B().Wheel(3);
  B().Press();
  EXPECT_EQ(Read(), (Reading{100, 100, true}));
  B().Release();
  EXPECT_EQ(Read(), (Reading{100, 100, false}));
  EXPECT_FALSE(KeyWaiting()) << "a graphics screen reads no wheel";
}

// A press on the text screen whose release comes after a key has left it is
// no click: neither an Esc for the menu nor a press on the picture.
TEST_P(BackendTest, APressOnTheTextScreenLetGoOnTheGraphicsScreenIsNothing) {
  if (B().Resize == nullptr) GTEST_SKIP() << "a script has no click on the text screen";
  SetUpMouseAsTheGameDoes();
  B().PointerAt(100, 100);
  Read();
  VideoTextMode();
  B().Press();
  B().Key(KeyInput{SDLK_ESCAPE, 0, nullptr, "esc", "Escape", "Escape", false, false, 0x1B, false, 0x1B});
  EXPECT_EQ(ReadKey(), 27);
  VideoGraphicsMode();
  B().Release();
  EXPECT_EQ(Read(), (Reading{100, 100, false}));
  EXPECT_EQ(Read(), (Reading{100, 100, false}));
  EXPECT_FALSE(KeyWaiting());
}

// A double click on the menu's Help: its first click opens the text screen,
// and its second press lands there. That press is still the double click
// on the button, so neither an Esc nor a press for the program's mouse;
// after a turn of the wheel on the help it is a click of its own. A double
// click on a graphics screen is two clicks for the program. One begun on
// the text screen is one Esc, whether its second press comes before the
// help has gone or after: a second Esc would end the program from the
// menu, a press there would click what lies under the pointer.
TEST_P(BackendTest, ADoubleClickThatOpensOrLeavesTheTextScreenIsOneClick) {
  if (B().DoublePress == nullptr) GTEST_SKIP() << "a script has no double clicks";
  SetUpMouseAsTheGameDoes();
  B().PointerAt(290, 10);
  Read();
  const struct {
    const char* What;
    bool FirstOnGraphics, SecondOnGraphics;
    int NotchesBetween;
    std::vector<bool> Held;       // the program's button at the four readings
    std::vector<uint8_t> Keys;    // the keys the text screen made
  } cases[] = {
      {"on a graphics screen", true, true, 0, {true, false, true, false}, {}},
      {"opening the text screen", true, false, 0, {true, false, false, false}, {}},
      {"the wheel between", true, false, 1, {true, false, false, false}, {0, 72, 27}},
      {"on the text screen", false, false, 0, {false, false, false, false}, {27}},
      {"leaving the text screen", false, true, 0, {false, false, false, false}, {27}},
  };
  for (const auto& c : cases) {
    c.FirstOnGraphics ? VideoGraphicsMode() : VideoTextMode();
    B().Press();
    B().Release();
    std::vector<bool> held = {Read().Down, Read().Down};
    c.SecondOnGraphics ? VideoGraphicsMode() : VideoTextMode();
    if (c.NotchesBetween != 0) B().Wheel(c.NotchesBetween);
    B().DoublePress();
    B().Release();
    held.push_back(Read().Down);
    held.push_back(Read().Down);
    EXPECT_EQ(held, c.Held) << c.What;
    EXPECT_EQ(CodesFor(KeyInput{SDLK_UNKNOWN, 0, nullptr, nullptr}), c.Keys) << c.What;
  }
}

// What the program reports stands in the window's title at once, while the
// program goes on working (the computer thinking) without taking input.
TEST_P(BackendTest, TheTitleSaysWhatTheProgramReports) {
  if (B().Title == nullptr) GTEST_SKIP() << "no title";
  const struct {
    StatusReport Report;
    const char* Title;
  } cases[] = {
      {{PlayerStatus::Menu, 7, 6, 4, 1, 0, 0}, "Drophaven - Menu"},
      {{PlayerStatus::YourTurn, 7, 6, 4, 1, 3, 4}, "Drophaven - Your turn (7 x 6, four in a row, level 1)"},
      {{PlayerStatus::ComputerMoving, 10, 9, 7, 3, 2, 0},
       "Drophaven - The computer is moving (10 x 9, seven in a row, level 3)"},
      {{PlayerStatus::ComputerWon, 3, 3, 3, 1, 1, 2}, "Drophaven - The computer won"},
      {{PlayerStatus::Help, 3, 3, 3, 1, 0, 0},
       "Drophaven - Help - wheel or arrows scroll, click or Esc returns"},
  };
  for (const auto& c : cases) {
    ReportStatus(c.Report);
    EXPECT_EQ(B().Title(), c.Title);
  }
}

// Only a window and a page have bars around the picture.
using BarsBackendTest = BackendTest;
#ifdef _WIN32
INSTANTIATE_TEST_SUITE_P(WithBars, BarsBackendTest, ::testing::Values(Backends[1]), BackendName);
#else
INSTANTIATE_TEST_SUITE_P(WithBars, BarsBackendTest, ::testing::Values(Backends[1], Backends[2]),
                         BackendName);
#endif

TEST_P(BarsBackendTest, APressBesideThePictureIsIgnoredButAReleaseThereCounts) {
  B().Resize(1200, 600);   // bars left and right
  SetUpMouseAsTheGameDoes();
  B().PointerAt(330, 10);   // in the bar right of the Quit button
  B().Press();
  EXPECT_EQ(Read(), (Reading{319, 10, false}));
  B().Release();
  EXPECT_EQ(Read(), (Reading{319, 10, false}));
  // A drag that starts on the picture and ends in the bar lets go there.
  B().PointerAt(300, 10);
  B().Press();
  EXPECT_EQ(Read(), (Reading{300, 10, true}));
  B().PointerAt(330, 10);
  B().Release();
  EXPECT_EQ(Read(), (Reading{319, 10, false}));
}

// At sizes below and above twice the picture's own, with bars beside it or
// above and below: each window pixel shows the picture pixel of the one rule,
// and the pointer on a window pixel is on the picture pixel shown there.
TEST_P(BarsBackendTest, EveryWindowPixelShowsThePicturePixelOfTheRuleAndThePointerThereIsOnIt) {
  SetUpMouseAsTheGameDoes();
  VideoGraphicsMode();
  // 256 colours told apart: stripes of them, one a column, then one a row.
  for (int i = 0; i < 256; ++i)
    VideoSetColorRegister(uint8_t(i), uint8_t(i & 63), uint8_t((i >> 6) * 16), 7);
  uint8_t colours[256][3];
  DisplayColours(colours);
  auto indexOf = [&](const uint8_t* rgb) {
    for (int i = 0; i < 256; ++i)
      if (colours[i][0] == rgb[0] && colours[i][1] == rgb[1] && colours[i][2] == rgb[2]) return i;
    return -1;
  };
  const struct {
    int Width, Height;
  } sizes[] = {{500, 375}, {600, 700}, {1001, 637}, {1366, 768}};
  for (const auto& size : sizes) {
    for (const bool columns : {true, false}) {
      const std::string what = std::to_string(size.Width) + "x" + std::to_string(size.Height) +
                               (columns ? ", columns" : ", rows");
      B().Resize(size.Width, size.Height);
      uint8_t* screen = VideoScreenMemory();
      for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) screen[y * ScreenWidth + x] = uint8_t(columns ? x : y);
      VideoScreenWritten();
      B().Key(KeyInput{SDLK_UNKNOWN, 0, "x", "\"x\"", "x", "KeyX", false, false, 0, false, 'x'});
      ReadKey();   // a key read shows what changed
      int width = 0, height = 0;
      const std::vector<uint8_t> shown = B().Shown(width, height);
      const PictureRect rect = MachineWindow.Picture;
      ASSERT_EQ(shown.size(), size_t(rect.Width) * size_t(rect.Height) * 3) << what;
      ASSERT_EQ(width, rect.Width) << what;
      const int extent = columns ? width : height, size1 = columns ? ScreenWidth : ScreenHeight;
      auto shownAt = [&](int along, int across) {
        const int x = columns ? along : across, y = columns ? across : along;
        return indexOf(&shown[(size_t(y) * size_t(width) + size_t(x)) * 3]);
      };
      int wrong = 0;
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          wrong += shownAt(columns ? x : y, columns ? y : x) !=
                   (Shows(columns ? x : y, extent, size1) & 255);
      EXPECT_EQ(wrong, 0) << what << ": window pixels that do not show the rule's picture pixel";
      // The pointer on the window pixels on either side of every edge between
      // two picture pixels, along the middle of the picture.
      const int across = (columns ? height : width) / 2;
      int missed = 0, last = -1;
      for (int along = 1; along < extent; ++along) {
        if (shownAt(along, across) == shownAt(along - 1, across)) continue;
        for (const int at : {along - 1, along}) {
          if (at == last) continue;   // a move to where the pointer is moves nothing
          last = at;
          B().PointerAtWindow(rect.X + (columns ? at : across), rect.Y + (columns ? across : at));
          const Reading reading = Read();
          const int on = columns ? reading.X : reading.Y;
          missed += on != Shows(at, extent, size1) || (on & 255) != shownAt(at, across);
        }
      }
      EXPECT_EQ(missed, 0) << what << ": pointer places off the picture pixel shown there";
    }
  }
}

TEST_P(BackendTest, TheDisplayShowsTheMachinesPictureInBothModes) {
  // Graphics: quadrants of four registers, a white column at the left edge.
  VideoGraphicsMode();
  const uint8_t colours[][3] = {{0, 0, 0}, {63, 0, 0}, {0, 63, 0}, {0, 0, 63}, {32, 16, 8}, {63, 63, 63}};
  for (int i = 0; i < 6; ++i) VideoSetColorRegister(uint8_t(i), colours[i][0], colours[i][1], colours[i][2]);
  uint8_t* screen = VideoScreenMemory();
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x)
      screen[y * ScreenWidth + x] = x == 0 ? 5 : uint8_t(1 + (x >= 160) + 2 * (y >= 100));
  VideoScreenWritten();
  // Text: light green on blue at the top, a wrapped line at the bottom, a
  // control code and a place off the screen that is ignored.
  auto expectShown = [&](const char* mode) {
    std::vector<uint32_t> picture(static_cast<size_t>(DisplayWidth()) * DisplayHeight());
    DisplayPixels(picture.data(), DisplayWidth(), PixelOrder::Argb);
    int width = 0, height = 0;
    const std::vector<uint8_t> shown = B().Shown(width, height);
    ASSERT_EQ(shown.size(), size_t(width) * size_t(height) * 3) << mode;
    if (B().Resize == nullptr) {
      ASSERT_EQ(width, DisplayWidth()) << mode;
      ASSERT_EQ(height, DisplayHeight()) << mode;
    }
    EXPECT_EQ(WrongPixels(shown, width, height, picture), 0)
        << mode << ": pixels that differ from the machine's picture";
  };
  B().Key(KeyInput{SDLK_UNKNOWN, 0, "x", "\"x\"", "x", "KeyX", false, false, 0, false, 'x'});
  ReadKey();   // a key read shows what changed
  expectShown("graphics");

  VideoTextMode();
  ConsoleSetBackground(1);
  ConsoleSetTextColor(10);
  ConsoleClear();
  ConsoleWrite("Drophaven\x01", 10);
  ConsolePlaceCursor(81, 3);
  ConsolePlaceCursor(75, 25);
  ConsoleWrite("wrapped line", 12);
  B().Key(KeyInput{SDLK_UNKNOWN, 0, "x", "\"x\"", "x", "KeyX", false, false, 0, false, 'x'});
  ReadKey();
  expectShown("text");
}

TEST_P(BackendDeathTest, ClosingRunsTheProgramsEndAtTheNextReadingOrKeyRead) {
  auto closed = [] {
    ConsoleWriteLine("close handler ran");
    EndProcess(3);
  };
  SetCloseHandler(+closed);
  B().Close();
  // Nothing but a reading or a key read takes the close.
  Driver(0);
  Driver(4, 10, 10);
  VideoScreenWritten();
  EXPECT_FALSE(KeyWaiting());
  EXPECT_EXIT(Read(), ::testing::ExitedWithCode(3), "");
  EXPECT_EXIT(ReadKey(), ::testing::ExitedWithCode(3), "");
}

TEST_P(BackendDeathTest, TheBreakKeyEndsWithCaretCAtTheNextKeyRead) {
  B().Break();
  EXPECT_EXIT(
      {
        Read();
        // A pending break counts as a waiting key, so the menu's key read takes it.
        if (!KeyWaiting()) EndProcess(1);
        ReadKey();
      },
      ::testing::ExitedWithCode(255), "");
  // Typed while the program waits for a key, it ends the wait.
  EXPECT_EXIT(ReadKey(), ::testing::ExitedWithCode(255), "");
}

#ifndef _WIN32
// The window's own key translation, beside the cases above, for the keys a
// script cannot press: the break key's two forms.
TEST(WindowKeysTest, CtrlCAndCtrlPauseAreTheBreakKey) {
  EXPECT_EQ(TranslateSdlKey(SDLK_c, KMOD_LCTRL).Action, KeyAction::Break);
  EXPECT_EQ(TranslateSdlKey(SDLK_PAUSE, KMOD_RCTRL).Action, KeyAction::Break);
  // Ctrl with Alt is AltGr, which types text.
  EXPECT_EQ(TranslateSdlKey(SDLK_c, KMOD_LCTRL | KMOD_RALT).Action, KeyAction::None);
  EXPECT_EQ(TranslateSdlKey(SDLK_RETURN, KMOD_RALT).Action, KeyAction::ToggleFullScreen);
}

// ---- the page's own behaviour ----------------------------------------------

// Which keys the game takes from the page (the page does not scroll, move
// the focus or go back) and which stay the browser's.
TEST(PageKeysTest, TheGameTakesItsKeysAndTheBrowserKeepsItsShortcuts) {
  const struct {
    const char *Key, *Code;
    bool Ctrl, Alt, Meta;
    KeyAction Action;
    bool Suppress;
  } cases[] = {
      {"ArrowDown", "ArrowDown", false, false, false, KeyAction::Codes, true},
      {"PageDown", "PageDown", false, false, false, KeyAction::Codes, true},
      {" ", "Space", false, false, false, KeyAction::Codes, true},
      {"Tab", "Tab", false, false, false, KeyAction::Codes, true},
      {"Backspace", "Backspace", false, false, false, KeyAction::Codes, true},
      {"Home", "Home", false, false, false, KeyAction::Codes, true},
      {"q", "KeyQ", false, false, false, KeyAction::Codes, true},
      {"@", "KeyQ", true, true, false, KeyAction::Codes, true},   // AltGr types text
      {"Enter", "Enter", false, true, false, KeyAction::ToggleFullScreen, true},
      {"c", "KeyC", true, false, false, KeyAction::Break, true},
      {"\xd1\x81", "KeyC", true, false, false, KeyAction::Break, true},   // a Cyrillic layout
      {"Pause", "Pause", true, false, false, KeyAction::Break, true},
      {"Cancel", "Pause", true, false, false, KeyAction::Break, true},
      // The browser's: reload, full screen, its tools, its shortcuts, its menus.
      {"F5", "F5", false, false, false, KeyAction::Codes, false},
      {"F1", "F1", false, false, false, KeyAction::Codes, false},
      {"F11", "F11", false, false, false, KeyAction::None, false},
      {"F12", "F12", false, false, false, KeyAction::None, false},
      {"r", "KeyR", true, false, false, KeyAction::Codes, false},
      {"t", "KeyT", true, false, false, KeyAction::Codes, false},
      {"f", "KeyF", false, true, false, KeyAction::Codes, false},
      {"p", "KeyP", false, true, false, KeyAction::Codes, false},   // Alt+P: 0, 25
      {"\xcf\x80", "KeyP", false, true, false, KeyAction::Codes, false},   // the same on a Mac
      {"a", "KeyA", true, true, false, KeyAction::None, false},   // Ctrl+Alt+A: no character
      {"r", "KeyR", false, false, true, KeyAction::None, false},
      {"Shift", "ShiftLeft", false, false, false, KeyAction::None, false},
      {"Dead", "BracketLeft", false, false, false, KeyAction::None, false},
      {"Unidentified", "", false, false, false, KeyAction::None, false},
  };
  for (const auto& c : cases) {
    const PageKey key = TranslateDomKey(c.Key, c.Code, c.Ctrl, c.Alt, c.Meta);
    EXPECT_EQ(key.Key.Action, c.Action) << c.Key << " " << c.Code;
    EXPECT_EQ(key.Suppress, c.Suppress) << c.Key << " " << c.Code;
  }
}

class PageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    PageStart();
    uint16_t regs[4] = {0, 0, 0, 0};
    MouseDriverCall(regs[0], regs[1], regs[2], regs[3]);
  }
  static void Read() {
    uint16_t regs[4] = {3, 0, 0, 0};
    MouseDriverCall(regs[0], regs[1], regs[2], regs[3]);
  }
  static long Waits(PageWait wait) { return StandIn.Waits[int(wait)]; }
  // A frame that looks different each time it is given a new colour.
  static void Frame(uint8_t colour) {
    std::memset(VideoScreenMemory(), colour, PageBytes);
    VideoScreenWritten();
  }
};

// The program's loops stay as they are: after a frame that changed the
// picture the next reading waits for the display, and once polls bring
// nothing new the program waits for input instead of for every frame.
TEST_F(PageTest, AProgramThatSeesNothingNewWaitsForInput) {
  VideoGraphicsMode();
  Frame(1);
  Read();
  EXPECT_EQ(Waits(PageWait::Frame), 1) << "the reading after a new picture waits for the display";
  Frame(1);   // the same picture again: nothing new
  Read();
  EXPECT_EQ(Waits(PageWait::Frame), 2);
  EXPECT_EQ(Waits(PageWait::Input), 0);
  Frame(1);
  Read();
  EXPECT_EQ(Waits(PageWait::Input), 1) << "two polls with nothing new: wait for input";
  // A move (it would have ended that wait) is taken at once; the frame it
  // brings is new again, and the program waits for input only after two
  // more polls with nothing new.
  PagePointerAt(10, 10);
  Read();
  EXPECT_EQ(Waits(PageWait::Frame) + Waits(PageWait::Input), 3);
  Frame(2);
  Read();
  EXPECT_EQ(Waits(PageWait::Frame), 3);
  Frame(2);
  Read();
  Frame(2);
  Read();
  EXPECT_EQ(Waits(PageWait::Frame), 4);
  EXPECT_EQ(Waits(PageWait::Input), 2);
}

// A click on Settings: the release arrives while the program waits for the
// display after a frame that changed nothing, and the view it switches to
// shows only in the frame after the one that took it.
TEST_F(PageTest, InputTakenAtAPollCountsAsNewsThere) {
  VideoGraphicsMode();
  PagePointerAt(55, 150);
  PagePress();
  Read();    // takes the move and the press
  Frame(1);
  Read();    // after a new picture
  Frame(1);
  StandIn.DuringWait = [] { PageRelease(); };
  Read();    // nothing new so far; the release comes during the wait: the click
  StandIn.DuringWait = nullptr;
  EXPECT_EQ(Machine.Buttons, 0);
  Frame(1);  // the click's own frame looks as before
  const long waits = Waits(PageWait::Input);
  Read();    // the frame that shows the new view must follow
  EXPECT_EQ(Waits(PageWait::Input), waits);
}

TEST_F(PageTest, ALoopWithoutFramesWaitsForInputTooAndKeysBeingTakenAreNews) {
  // The intro's wait: readings and key tests, no frames.
  for (int i = 0; i < 5; ++i) Read();
  EXPECT_EQ(Waits(PageWait::Input), 3);
  // Keys still in the queue that the program takes one a frame (the menu)
  // are news: the program does not stop to wait while it takes them.
  for (int i = 0; i < 3; ++i) PageKeyDown(KeyInput{SDLK_UNKNOWN, 0, nullptr, nullptr, "a", "KeyA"});
  Read();
  const long before = Waits(PageWait::Input);
  for (int i = 0; i < 3; ++i) {
    ReadKeyCode();
    Read();
  }
  EXPECT_EQ(Waits(PageWait::Input), before);
  Read();
  Read();
  EXPECT_EQ(Waits(PageWait::Input), before + 1) << "and once the queue stands still, it waits";
}

// The canvas takes the picture's size in the viewport, in device pixels, and
// stands 1:1 where the picture does.
TEST_F(PageTest, ThePictureFillsTheLargest43RectangleAndHidesThePointerOnlyInGraphics) {
  VideoGraphicsMode();
  Frame(3);
  EXPECT_EQ(StandIn.Width, 960);
  EXPECT_TRUE(StandIn.PointerHidden);
  WebViewport(1000, 600);
  Read();   // a waiting program draws the picture again at its new size
  EXPECT_EQ((std::vector<int>{StandIn.X, StandIn.Y, StandIn.PlacedWidth, StandIn.PlacedHeight,
                              StandIn.Width, StandIn.Height}),
            (std::vector<int>{100, 0, 800, 600, 800, 600}));
  VideoTextMode();
  ConsoleWrite("help", 4);
  PageKeyDown(KeyInput{SDLK_UNKNOWN, 0, nullptr, nullptr, "a", "KeyA"});
  ReadKeyCode();
  EXPECT_EQ(StandIn.Width, 800);
  EXPECT_EQ(StandIn.Height, 600);
  EXPECT_FALSE(StandIn.PointerHidden) << "the system pointer shows over the text screen";
  EXPECT_EQ(StandIn.PlacedWidth, 800) << "the text screen stands where the picture did";
}

TEST_F(PageTest, AltEnterSwitchesFullScreenOncePerPressAndTypesNothing) {
  WebKeyDown("Enter", "Enter", 0, 1, 0, 0);
  WebKeyDown("Enter", "Enter", 0, 1, 0, 1);   // held: the key repeats
  EXPECT_EQ(StandIn.FullScreenToggles, 1);
  EXPECT_EQ(WebPendingInput(), 0);
}

TEST_F(PageTest, ATapIsAPressAndAReleaseWhereTheFingerTouched) {
  VideoGraphicsMode();
  // page.js moves the pointer to where a finger lands, then presses.
  PagePointerAt(200, 150);
  PagePress();
  PageRelease();
  Read();
  EXPECT_EQ(Machine.PointerX, 200);
  EXPECT_EQ(Machine.Buttons, LeftButton);
  Read();
  EXPECT_EQ(Machine.Buttons, 0) << "the release comes with the next reading";
}

// A phone has no keys: on the help's text screen a swipe turns the page and
// a tap closes it; on the picture a finger is the pointer and its button.
TEST_F(PageTest, OnTheTextScreenASwipeTurnsThePageAndATapIsEsc) {
  VideoTextMode();
  const int x = MachineWindow.Picture.X + 300, y = MachineWindow.Picture.Y + 200, swipe = MachineWindow.Picture.Height / 4;
  WebTouch(1, x, y + swipe);
  WebTouch(0, x, y);   // up: the text moves on
  WebTouch(1, x, y);
  WebTouch(0, x, y + swipe);
  WebTouch(1, x, y);
  WebTouch(0, x + 3, y + 3);   // a tap may wobble
  std::vector<int> codes;
  for (int i = 0; i < 5; ++i) codes.push_back(ReadKeyCode());
  EXPECT_EQ(codes, (std::vector<int>{0, 81, 0, 73, 27}));
  Read();
  EXPECT_EQ(Machine.Buttons, 0) << "nothing reaches the mouse";

  VideoGraphicsMode();
  PageStart();
  VideoGraphicsMode();
  WebTouch(1, MachineWindow.Picture.X + MachineWindow.Picture.Width / 2, MachineWindow.Picture.Y + 10);
  Read();
  EXPECT_EQ(Machine.PointerX, 160);
  EXPECT_EQ(Machine.Buttons, LeftButton);
  WebTouch(0, 0, 0);
  Read();
  EXPECT_EQ(Machine.Buttons, 0);
  EXPECT_TRUE(MachineKeyQueueEmpty());
}

// Browsers send a wheel's notch as one event of 50 to 200 pixels, or of
// lines or a page; a touchpad as many small turns, which add up.
TEST_F(PageTest, AWheelEventIsOneNotchAndATouchpadsSmallTurnsAddUp) {
  VideoTextMode();
  WebWheel(120, 0);    // towards the player: Down
  WebWheel(-53, 0);    // away: Up
  WebWheel(3, 1);      // three lines
  WebWheel(1, 2);      // a page
  for (int i = 0; i < 4; ++i) WebWheel(10, 0);   // 40 pixels in all: one notch
  WebWheel(-30, 0);
  std::vector<int> codes;
  for (int i = 0; i < 10; ++i) codes.push_back(ReadKeyCode());
  EXPECT_EQ(codes, (std::vector<int>{0, 80, 0, 72, 0, 80, 0, 80, 0, 80}));
  Read();
  EXPECT_TRUE(MachineKeyQueueEmpty()) << "30 pixels back are no notch yet";
}

TEST_F(PageTest, TheEndTellsThePageTheCodeAndTheLastConsoleLines) {
  // The machine calls this just before the process ends.
  ConsoleWriteLine("Runtime error 100 at 0003:0042.");
  ConsoleWriteLine("data.dph: too short");
  Machine.Backend.Ending(100);
  EXPECT_EQ(StandIn.EndCode, 100);
  EXPECT_EQ(StandIn.EndLines,
            (std::vector<std::string>{"Runtime error 100 at 0003:0042.", "data.dph: too short"}));
}

#endif

}  // namespace

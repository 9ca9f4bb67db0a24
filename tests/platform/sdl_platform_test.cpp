// The platform calls of the window backend, run without opening a window:
// when the close handler and the break key take effect, the key queue as the
// game sees it, and what the console and display calls leave behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "platform/platform.h"
#include "platform/sdl/sdl_window.h"

namespace {

// Writes to standard error because that is the stream EXPECT_EXIT matches its pattern against.
void CloseHandler() {
  std::fprintf(stderr, "close handler ran\n");
  EndProcess(0);
}

// Returns regs[1], where function 3 puts the button mask.
uint16_t Call(uint16_t function, uint16_t cx = 0, uint16_t dx = 0) {
  uint16_t regs[4] = {function, 0, cx, dx};
  MouseDriverCall(regs);
  return regs[1];
}

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Window is shared by the tests, so it is wiped before each one; the text screen and the
    // pointer then need their own resets, since zero is not their starting state.
    std::memset(&Window, 0, sizeof Window);
    CellsReset(Window.text);
    PointerReset(Window.pointer);
    Window.framesAtReading = Window.framesAtKeyTest = ~0u;
  }
  // The length comes from strlen, so a key whose first code is 0 cannot go through here and is
  // pushed with FifoPush directly.
  static void Queue(const char* codes) {
    FifoPush(Window.keys, reinterpret_cast<const uint8_t*>(codes), int(std::strlen(codes)));
  }
};

using PlatformDeathTest = PlatformTest;

// EXPECT_EXIT runs its statement in a child process, so closePending stays set in this one and a
// single test can try three calls.
TEST_F(PlatformDeathTest, ClosingRunsTheHandlerAtTheNextReadingKeyTestOrKeyRead) {
  SetCloseHandler(CloseHandler);
  Window.closePending = true;
  EXPECT_EXIT(Call(3), ::testing::ExitedWithCode(0), "close handler ran");
  EXPECT_EXIT(KeyWaiting(), ::testing::ExitedWithCode(0), "close handler ran");
  Queue("x");   // a waiting key does not put off the end
  EXPECT_EXIT(ReadKeyCode(), ::testing::ExitedWithCode(0), "close handler ran");
}

// A call that ran the handler would end the test process itself, so getting to the last line is
// part of the check.
TEST_F(PlatformTest, ClosingWaitsForAPoll) {
  SetCloseHandler(CloseHandler);
  Window.closePending = true;
  // None of these is a reading, a key test or a key read.
  Call(0);
  Call(4, 10, 10);
  Call(7, 0, 319);
  Call(8, 0, 199);
  VideoScreenWritten();
  VideoSetColorRegister(1, 2, 3, 4);
  ConsoleWrite("abc", 3);
  VideoTextMode();
  VideoGraphicsMode();
  EXPECT_TRUE(Window.closePending);
}

TEST_F(PlatformDeathTest, ClosingWithoutAHandlerStillEnds) {
  SetCloseHandler(nullptr);
  Window.closePending = true;
  EXPECT_EXIT(Call(3), ::testing::ExitedWithCode(0), "");
}

// The waiting "a" is not delivered first: a pending break goes ahead of queued keys.
TEST_F(PlatformDeathTest, BreakEndsWithCode255AtTheNextKeyReadOrConsoleWrite) {
  Window.breakPending = true;
  Queue("a");
  EXPECT_EXIT(ReadKeyCode(), ::testing::ExitedWithCode(255), "");
  EXPECT_EXIT(ConsoleWrite("x", 1), ::testing::ExitedWithCode(255), "");
  EXPECT_EXIT(ConsoleWriteLine("bye"), ::testing::ExitedWithCode(255), "");
}

TEST_F(PlatformDeathTest, BreakWritesCaretCAsAConsoleLine) {
  Window.breakPending = true;
  // Flushing before dup2 keeps text buffered earlier out of the stream being checked. The anchored
  // pattern asks for a caret, a C and a line end, with nothing around them.
  EXPECT_EXIT(
      {
        // Standard output goes to standard error so that the check can see it.
        std::fflush(stdout);
        dup2(2, 1);
        ReadKeyCode();
      },
      ::testing::ExitedWithCode(255), "^\\^C\n$");
}

// The queue is empty here, yet KeyWaiting answers true. A loop that calls ReadKeyCode only after a
// successful test would otherwise never reach the read that ends the program.
TEST_F(PlatformTest, APendingBreakIsAWaitingKeySoTheNextKeyReadTakesIt) {
  Window.breakPending = true;
  EXPECT_TRUE(KeyWaiting());
  // Readings, frames and cursor moves do not end the program.
  Call(3);
  VideoScreenWritten();
  ConsolePlaceCursor(2, 2);
  ConsoleClear();
  EXPECT_TRUE(Window.breakPending);
}

// The arrow key takes two reads, 0 and then 72, and the test stays true between them.
TEST_F(PlatformTest, KeysComeOutInOrderAndTheTestNeverConsumes) {
  EXPECT_FALSE(KeyWaiting());
  const uint8_t up[2] = {0, 72};
  Queue("A");
  FifoPush(Window.keys, up, 2);
  Queue("\x1b");
  EXPECT_TRUE(KeyWaiting());
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(ReadKeyCode(), 'A');
  EXPECT_EQ(ReadKeyCode(), 0);
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(ReadKeyCode(), 72);
  EXPECT_EQ(ReadKeyCode(), 27);
  EXPECT_FALSE(KeyWaiting());
}

// The line starts at cell [2][4] and ends by moving to the start of the next row, where "screen
// only" lands. ConsoleWrite does not copy its text to standard output.
TEST_F(PlatformTest, WriteLineGoesToTheTextScreenAndStandardOutput) {
  ConsolePlaceCursor(5, 3);
  testing::internal::CaptureStdout();
  ConsoleWriteLine("You need a mouse");
  ConsoleWrite("screen only", 11);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "You need a mouse\n");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&Window.text.characters[2][4]), 16),
            "You need a mouse");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&Window.text.characters[3][0]), 11),
            "screen only");
  EXPECT_EQ(Window.text.row, 3);
  EXPECT_EQ(Window.text.column, 11);
}

// Colours, cursor and one cell are changed first so that each has something to be restored from.
TEST_F(PlatformTest, TextModeRestoresTheStartUpScreen) {
  ConsoleSetTextColor(13);
  ConsoleSetBackground(4);
  ConsolePlaceCursor(10, 10);
  ConsoleWrite("help", 4);
  VideoGraphicsMode();
  VideoTextMode();
  EXPECT_EQ(Window.text.attribute, 0x07);
  EXPECT_EQ(Window.text.row, 0);
  EXPECT_EQ(Window.text.column, 0);
  EXPECT_EQ(Window.text.characters[9][9], ' ');
  EXPECT_EQ(Window.text.attributes[9][9], 0x07);
  EXPECT_FALSE(Window.graphicsMode);
}

// A pointer taken before the switch must stay valid, with the first and last bytes of the page
// unchanged.
TEST_F(PlatformTest, GraphicsModeKeepsTheScreenPageAndShowsIt) {
  uint8_t* screen = VideoScreenMemory();
  screen[0] = 9;
  screen[63999] = 200;
  VideoGraphicsMode();
  EXPECT_TRUE(Window.graphicsMode);
  EXPECT_EQ(VideoScreenMemory(), screen);
  EXPECT_EQ(screen[0], 9);
  EXPECT_EQ(screen[63999], 200);
}

// Values are cut to their low six bits, not limited to 63: 64 becomes 0 and 0xFF becomes 63.
// Register 255 starts at 3 * 255 = 765.
TEST_F(PlatformTest, ColourRegistersKeepSixBits) {
  VideoSetColorRegister(255, 63, 64, 0xFF);
  EXPECT_EQ(Window.registers[765], 63);
  EXPECT_EQ(Window.registers[766], 0);
  EXPECT_EQ(Window.registers[767], 63);
  VideoSetColorRegister(0, 1, 2, 3);
  EXPECT_EQ(Window.registers[0], 1);
  EXPECT_EQ(Window.registers[1], 2);
  EXPECT_EQ(Window.registers[2], 3);
}

TEST_F(PlatformTest, PressesMadeOnTheTextScreenAreNotClicksOnThePicture) {
  EXPECT_TRUE(MouseDriverPresent());
  PointerButton(Window.pointer, LeftButton, true);
  PointerButton(Window.pointer, LeftButton, false);
  VideoGraphicsMode();
  // The click on the text screen was never read, so it would be reported here as 1 if the switch
  // to graphics had not dropped it.
  EXPECT_EQ(Call(3), 0);
  // A quick click in graphics mode still counts.
  PointerButton(Window.pointer, RightButton, true);
  PointerButton(Window.pointer, RightButton, false);
  EXPECT_EQ(Call(3), RightButton);
  EXPECT_EQ(Call(3), 0);
}

}  // namespace

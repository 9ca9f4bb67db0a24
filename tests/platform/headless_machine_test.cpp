/*
 * Runs scripts against the simulated machine inside the test process and checks what its mouse,
 * key, console and display calls answer. A driver reading spends one granted read; when none is
 * left it carries out script commands until a reads command grants more, and a key read does the
 * same until a key is queued. Running out of commands ends the process with code 124. Machine and
 * Script are shared by the whole process, so the fixture resets them before each test. Calls that
 * end the process sit inside EXPECT_EXIT, whose child process leaves the parent's state as it was.
 */
#include <csignal>
#include <cstring>

#include "headless_test_support.h"

namespace {

class HeadlessMachineTest : public ::testing::Test {
 protected:
  void SetUp() override { HeadlessReset(); }
};
using HeadlessMachineDeathTest = HeadlessMachineTest;

// ---- the mouse driver ----------------------------------------------------

TEST_F(HeadlessMachineTest, AFreshDriverClampsToItsOwnRanges) {
  // A generous grant, so that no reading below runs the script dry and ends the process.
  LoadScript("reads 100");
  // 700 is cut to 639 and 250 to 199, -5 rises to 0, and positions already inside 0..639 by 0..199
  // come back unchanged.
  const struct {
    int32_t PointerX, PointerY;
    int X, Y;
  } cases[] = {{700, 250, 639, 199}, {-5, -5, 0, 0}, {320, 100, 320, 100}, {639, 0, 639, 0}};
  for (const auto& c : cases) {
    MachineMovePointer(c.PointerX, c.PointerY);
    const DriverReading r = ReadDriver();
    EXPECT_EQ(r.X, c.X) << c.PointerX;
    EXPECT_EQ(r.Y, c.Y) << c.PointerY;
  }
}

TEST_F(HeadlessMachineTest, RangesClampReadingsAndTakeTheirBoundsInEitherOrder) {
  LoadScript("reads 100");
  // Function 7 sets the horizontal range and 8 the vertical. The bounds 319, 0 come in reverse
  // here and must still be stored as 0..319.
  CallDriver(7, 319, 0);
  CallDriver(8, 10, 199);
  const MachineState& ranges = Machine;
  EXPECT_EQ(ranges.MinX, 0);
  EXPECT_EQ(ranges.MaxX, 319);
  EXPECT_EQ(ranges.MinY, 10);
  EXPECT_EQ(ranges.MaxY, 199);
  // 500 lies above 319 and 0 lies below 10, so each axis is clamped at a different end.
  MachineMovePointer(500, 0);
  DriverReading r = ReadDriver();
  EXPECT_EQ(r.X, 319);
  EXPECT_EQ(r.Y, 10);
  // The pointer stays where it is: a wider range shows more of its way.
  CallDriver(7, 0, 639);
  r = ReadDriver();
  EXPECT_EQ(r.X, 500);
}

TEST_F(HeadlessMachineTest, ResetCentresThePointerButKeepsTheButtonsHeld) {
  LoadScript("reads 100");
  // Narrowed first, so that finding 639 afterwards shows the reset restored the range.
  CallDriver(7, 0, 319);
  MachineMovePointer(3, 4);
  MachineSetButtons(1);
  uint16_t regs[4] = {0, 0, 0, 0};
  // Function 0 resets the driver; it answers 0xFFFF in the first register and the button count in
  // the second.
  MouseDriverCall(regs[0], regs[1], regs[2], regs[3]);
  EXPECT_EQ(regs[0], 0xFFFF);
  EXPECT_EQ(regs[1], DriverButtonCount);
  const MachineState& ranges = Machine;
  EXPECT_EQ(ranges.MaxX, 639);
  EXPECT_EQ(ranges.MaxY, 199);
  const DriverReading r = ReadDriver();
  // The middle of the restored 640 by 200 area, not the (3, 4) set above.
  EXPECT_EQ(r.X, 320);
  EXPECT_EQ(r.Y, 100);
  EXPECT_EQ(r.Buttons, 1);
}

TEST_F(HeadlessMachineTest, MoveToStaysUntilTheNextMouseCommand) {
  LoadScript("mouse 50 60\nreads 2\nreads 1\nmouse 70 80\nreads 1");
  CallDriver(7, 0, 319);
  CallDriver(8, 0, 199);
  // Takes "mouse 50 60" and "reads 2" and spends one grant; the reading after the first placement
  // spends the other.
  EXPECT_EQ(ReadDriver().X, 50);
  CallDriver(4, 400, -9);   // placed within the ranges, as a driver does
  DriverReading r = ReadDriver();
  EXPECT_EQ(r.X, 319);
  EXPECT_EQ(r.Y, 0);
  CallDriver(4, 10, 20);
  r = ReadDriver();   // takes "reads 1": the pointer has not been moved by the mouse
  EXPECT_EQ(r.X, 10);
  EXPECT_EQ(r.Y, 20);
  // Takes "mouse 70 80" with the last grant, and the mouse command replaces the placed position.
  r = ReadDriver();
  EXPECT_EQ(r.X, 70);
  EXPECT_EQ(r.Y, 80);
}

TEST_F(HeadlessMachineTest, NoMouseMeansNoDriver) {
  LoadScript("# none here\nnomouse\nreads 1");
  EXPECT_FALSE(MouseDriverPresent());
  // Distinct values show that the call leaves the registers alone; a driver would put 0xFFFF in
  // the first.
  uint16_t regs[4] = {0, 1, 2, 3};
  MouseDriverCall(regs[0], regs[1], regs[2], regs[3]);
  EXPECT_EQ(regs[0], 0);
  EXPECT_EQ(regs[3], 3);
  HeadlessReset();
  EXPECT_TRUE(MouseDriverPresent());
}

// ---- the clock -------------------------------------------------------------

TEST_F(HeadlessMachineDeathTest, ReadsGrantReadingsOfThePresentState) {
  LoadScript("mouse 100 50\ndown\nreads 2\nmouse 7 8\nup\nreads 1");
  DriverReading r = ReadDriver();
  EXPECT_EQ(Script.ReadsLeft, 1);   // the request being made was the first of the two
  EXPECT_EQ(r.X, 100);
  EXPECT_EQ(r.Y, 50);
  EXPECT_EQ(r.Buttons, 1);
  r = ReadDriver();
  EXPECT_EQ(r.X, 100);
  EXPECT_EQ(r.Buttons, 1);
  // Both grants are spent but nothing further is taken yet: "mouse 7 8", "up" and "reads 1"
  // remain.
  EXPECT_EQ(CommandsLeft(), 3u);
  r = ReadDriver();
  EXPECT_EQ(r.X, 7);
  EXPECT_EQ(r.Y, 8);
  EXPECT_EQ(r.Buttons, 0);
  EXPECT_EXIT(ReadDriver(), ::testing::ExitedWithCode(124), "^headless: script ended\n$");
}

TEST_F(HeadlessMachineTest, ReadsZeroGrantsNothing) {
  LoadScript("mouse 1 1\nreads 0\nmouse 3 3\nreads 1");
  // The request passes over "reads 0" and goes on to "mouse 3 3"; stopping at the zero grant would
  // give 1.
  EXPECT_EQ(ReadDriver().X, 3);
}

TEST_F(HeadlessMachineTest, APictureIsTakenWhenTheNextReadingIsAskedFor) {
  const std::string dir = FreshFolder();
  LoadScript("reads 1\ndump " + dir + "a.bin\nreads 1");
  ReadDriver();
  EXPECT_FALSE(Exists(dir + "a.bin"));
  VideoScreenMemory()[0] = 42;   // the frame that used the reading
  ReadDriver();
  const std::string dump = ReadWhole(dir + "a.bin");
  // 64000 bytes of screen page and 768 of colour registers.
  ASSERT_EQ(dump.size(), 64768u);
  EXPECT_EQ(dump[0], 42);
}

TEST_F(HeadlessMachineTest, AKeyReadTakesCommandsUntilAKeyIsQueued) {
  LoadScript("mouse 5 5\nkey 65 66\nmouse 9 9\nreads 1");
  // Takes "mouse 5 5" and the key command, then stops because a key is there.
  EXPECT_EQ(ReadKeyCode(), 65);
  EXPECT_EQ(CommandsLeft(), 2u);
  EXPECT_EQ(ReadKeyCode(), 66);   // queued: nothing more is taken
  EXPECT_EQ(CommandsLeft(), 2u);
  EXPECT_EQ(ReadDriver().X, 9);
}

TEST_F(HeadlessMachineTest, KeyWaitingNeverTakesCommands) {
  LoadScript("key 1\nreads 1");
  // Key 1 is still in the script, not in the queue, and asking must not fetch it.
  EXPECT_FALSE(KeyWaiting());
  EXPECT_EQ(CommandsLeft(), 2u);
  ReadDriver();
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(ReadKeyCode(), 1);
  EXPECT_FALSE(KeyWaiting());
}

TEST_F(HeadlessMachineDeathTest, ReadsTakenDuringAKeyReadServeTheLaterReadings) {
  LoadScript("reads 2\nkey 13\nmouse 4 4");
  EXPECT_EQ(ReadKeyCode(), 13);
  // The key read passed "reads 2" on its way to key 13, and the grants are kept.
  EXPECT_EQ(Script.ReadsLeft, 2);
  ReadDriver();
  ReadDriver();
  EXPECT_EQ(CommandsLeft(), 1u);
  EXPECT_EXIT(ReadDriver(), ::testing::ExitedWithCode(124), "headless: script ended");
}

TEST_F(HeadlessMachineDeathTest, AKeyReadPastTheEndEndsTheRun) {
  LoadScript("reads 1");
  EXPECT_EXIT(ReadKeyCode(), ::testing::ExitedWithCode(124), "^headless: script ended\n$");
}

TEST_F(HeadlessMachineDeathTest, AFileThatCannotBeWrittenEndsTheRun) {
  for (const char* command : {"screen", "dump", "text"}) {
    HeadlessReset();
    LoadScript(std::string("reads 1\n") + command + " /nonexistent-folder/x");
    ReadDriver();
    EXPECT_EXIT(ReadDriver(), ::testing::ExitedWithCode(2),
                "^headless: bad script: line 2: cannot write /nonexistent-folder/x\n$")
        << command;
  }
}

// ---- closing the window and the break key -----------------------------------


void ReturnFromClose() {}
void EndOnClose() { EndProcess(9); }

TEST_F(HeadlessMachineDeathTest, CloseWithoutAHandlerEndsWithZero) {
  LoadScript("reads 1\nclose\nreads 1");
  ReadDriver();
  EXPECT_EXIT(ReadDriver(), ::testing::ExitedWithCode(0), "");
}

TEST_F(HeadlessMachineDeathTest, CloseRunsTheRegisteredHandler) {
  LoadScript("close\nreads 1");
  SetCloseHandler(EndOnClose);
  EXPECT_EXIT(ReadDriver(), ::testing::ExitedWithCode(9), "");
  // The first exit happened in a child, so "close" is still unread here and a key read must carry
  // it out too.
  EXPECT_EXIT(ReadKeyCode(), ::testing::ExitedWithCode(9), "");
}

// The handler is the program's normal end; should it come back, the window
// goes all the same.
TEST_F(HeadlessMachineDeathTest, AHandlerThatReturnsStillEndsTheRunWithZero) {
  LoadScript("close\nmouse 8 8\nreads 1");
  SetCloseHandler(ReturnFromClose);
  // EndProcess(7) is reached only if the reading returns, so code 0 shows that the run ended
  // inside it.
  EXPECT_EXIT(
      {
        ReadDriver();
        EndProcess(7);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(HeadlessMachineDeathTest, TheBreakCommandEndsAKeyReadThatWaits) {
  LoadScript("reads 1\nbreak\nkey 65");
  ReadDriver();
  // "break" comes before "key 65", so the waiting read ends with 255 and never gets the key.
  EXPECT_EXIT(ReadKeyCode(), ::testing::ExitedWithCode(255), "");
}

TEST_F(HeadlessMachineDeathTest, BreakTakesEffectAtTheNextKeyReadOrConsoleWrite) {
  LoadScript("key 1 2\nreads 10");
  ReadDriver();
  MachinePressBreak();
  // Readings and the key test do not notice it.
  ReadDriver();
  EXPECT_TRUE(KeyWaiting());
  // Keys 1 and 2 are queued, yet the break wins over handing one out.
  EXPECT_EXIT(ReadKeyCode(), ::testing::ExitedWithCode(255), "");
  EXPECT_EXIT(ConsoleWrite("x", 1), ::testing::ExitedWithCode(255), "");
  EXPECT_EXIT(ConsoleWriteLine("x"), ::testing::ExitedWithCode(255), "");
  HeadlessReset();   // the break is forgotten with everything else
  const uint8_t key = 1;
  MachineQueueKey(&key, 1);
  EXPECT_EQ(ReadKeyCode(), 1);
}

TEST_F(HeadlessMachineDeathTest, InterruptSignalPressesTheBreakKey) {
  // Without this handler the raise below would kill the test process by the signal's default
  // action.
  HeadlessInstallBreakKey();
  std::raise(SIGINT);
  EXPECT_EXIT(ConsoleWriteLine("after"), ::testing::ExitedWithCode(255), "");
  // Signal handlers belong to the process and the fixture does not restore them.
  std::signal(SIGINT, SIG_DFL);
}

// ---- display ---------------------------------------------------------------

TEST_F(HeadlessMachineTest, RegistersKeepSixBits) {
  // The low six bits are kept, not clamped: 255 & 63 is 63, but 64 & 63 is 0.
  VideoSetColorRegister(5, 255, 64, 63);
  const uint8_t* r = Machine.ColorRegisters + 15;
  EXPECT_EQ(r[0], 63);
  EXPECT_EQ(r[1], 0);
  EXPECT_EQ(r[2], 63);
}

TEST_F(HeadlessMachineTest, ModesSwitchAndTheScreenPageKeepsItsBytes) {
  EXPECT_FALSE(Machine.GraphicsMode);
  VideoScreenMemory()[100] = 7;
  VideoGraphicsMode();
  EXPECT_TRUE(Machine.GraphicsMode);
  EXPECT_EQ(VideoScreenMemory()[100], 7);
  // Changes the attribute in graphics mode, so that the return to text mode has something to set
  // back to 7.
  ConsoleSetTextColor(14);
  ConsoleWrite("abc", 3);
  VideoTextMode();
  EXPECT_FALSE(Machine.GraphicsMode);
  EXPECT_EQ(Machine.Attribute, 7);
  EXPECT_EQ(Machine.Cells[0][0].Character, ' ');
  EXPECT_EQ(Machine.CursorColumn, 1);
}

TEST_F(HeadlessMachineTest, ScreenWritesAreCounted) {
  EXPECT_EQ(Machine.ScreenWrites, 0);
  VideoScreenWritten();
  VideoScreenWritten();
  EXPECT_EQ(Machine.ScreenWrites, 2);
}

}  // namespace

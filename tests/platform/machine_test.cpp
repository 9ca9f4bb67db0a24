// The machine on its own, with a test standing in for the backend: the
// driver's functions, the queue that keeps quick clicks, the key queue, the
// display's picture and change test, and the recorder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/machine/recorder.h"

namespace {

// One answer of the driver, compared as a whole so that a test checks position and buttons from
// the same reading. Two separate reads could take different events from the queue.
struct Reading {
  int X, Y;
  uint16_t Buttons;
  bool operator==(const Reading&) const = default;
};

// Lets GoogleTest print a failed comparison as a position and buttons. It has to stay in the
// namespace of Reading to be found.
std::ostream& operator<<(std::ostream& out, const Reading& r) {
  return out << "(" << r.X << ", " << r.Y << ", buttons " << r.Buttons << ")";
}

// The input a test passes on at the next moment, as a backend would.
std::vector<void (*)()> AtNextMoment;
// How often the machine has asked the backend for input since SetUp.
int Moments = 0;

void TakeInput(InputMoment) {
  ++Moments;
  for (auto give : AtNextMoment) give();
  AtNextMoment.clear();
}

std::string Recorded;
// Appends, so the test does not depend on how the recorder divides its text into calls.
void Record(const char* text, size_t length) { Recorded.append(text, length); }

class MachineTest : public ::testing::Test {
 protected:
  // The machine and the variables above outlive a test, so both are put back here. The backend has
  // only its input function; the other three entries are null.
  void SetUp() override {
    MachineReset();
    MachineSetBackend(MachineBackend{TakeInput, nullptr, nullptr, nullptr});
    // Off unless a test turns it on, so that the plain driver tests read the buttons' present
    // state and not a queue of changes.
    Machine.KeepQuickClicks = false;
    AtNextMoment.clear();
    Moments = 0;
    Recorded.clear();
  }
  // Runs even when a test stops early at a failed ASSERT, so a recorder left on does not write
  // into the next test.
  void TearDown() override { StopRecording(); }

  // Passes signed arguments through the 16-bit registers, where -9 travels as 0xFFF7, and returns
  // the second register, which holds the buttons after function 3.
  static uint16_t Call(uint16_t function, int16_t cx = 0, int16_t dx = 0) {
    uint16_t regs[4] = {function, 0, static_cast<uint16_t>(cx), static_cast<uint16_t>(dx)};
    MouseDriverCall(regs[0], regs[1], regs[2], regs[3]);
    return regs[1];
  }
  static Reading Read() {
    uint16_t regs[4] = {3, 0, 0, 0};
    MouseDriverCall(regs[0], regs[1], regs[2], regs[3]);
    // The cast back to int16_t restores the sign of a position before it widens to int.
    return {int16_t(regs[2]), int16_t(regs[3]), regs[1]};
  }
};

// ---- the driver -------------------------------------------------------------

TEST_F(MachineTest, AResetGivesTheFreshRangesAndTheMiddleAndKeepsHeldButtons) {
  // Pressed before the reset, to show that the reset restores ranges and position but does not
  // release a button the player holds.
  MachineSetButtons(RightButton);
  Call(7, 0, 319);
  MachineMovePointer(3, 4);
  uint16_t regs[4] = {0, 0, 0, 0};
  MouseDriverCall(regs[0], regs[1], regs[2], regs[3]);
  EXPECT_EQ(regs[0], 0xFFFF) << "installed";
  EXPECT_EQ(regs[1], DriverButtonCount);
  EXPECT_EQ(Read(), (Reading{320, 100, RightButton}));
  // Beyond both limits, so the reading shows the ranges themselves: 639 also proves that the range
  // 0..319 set above is gone.
  MachineMovePointer(700, 250);
  EXPECT_EQ(Read(), (Reading{639, 199, RightButton})) << "a fresh driver's own ranges";
}

TEST_F(MachineTest, RangesTakeTheirBoundsInEitherOrderAndClampEachReading) {
  // Function 7 sets the horizontal range and function 8 the vertical one. The bounds come in the
  // wrong order here and must be stored as 0 and 319.
  Call(7, 319, 0);
  Call(8, 10, 199);
  EXPECT_EQ(Machine.MinX, 0);
  EXPECT_EQ(Machine.MaxX, 319);
  EXPECT_EQ(Machine.MinY, 10);
  MachineMovePointer(500, 0);
  EXPECT_EQ(Read(), (Reading{319, 10, 0}));
  // The pointer stays where it is: a wider range shows more of its way.
  Call(7, 0, 639);
  // Had the reading at 319 stored its clamped value, the wider range would still give 319. Only
  // the answer is clamped, not the pointer.
  EXPECT_EQ(Read(), (Reading{500, 10, 0}));
  // Setting the position places it within the ranges at once.
  Call(4, -9, 400);
  EXPECT_EQ(Read(), (Reading{0, 199, 0}));
}

TEST_F(MachineTest, EveryButtonCountsAndOtherFunctionsChangeNothing) {
  for (uint16_t mask : {LeftButton, RightButton, MiddleButton, uint16_t(LeftButton | RightButton)}) {
    MachineSetButtons(mask);
    EXPECT_EQ(Read().Buttons, mask);
  }
  MachineSetButtons(0);
  Call(4, 7, 8);
  const Reading before = Read();
  // The arguments 99, 99 differ from the position (7, 8), so a function that wrongly took them as
  // a position would show.
  for (uint16_t function : {1, 2, 5, 6, 9, 0x21}) Call(function, 99, 99);
  EXPECT_EQ(Read(), before);
}

TEST_F(MachineTest, AReadingIsAMomentAndTheFunctionsBesideItAreNot) {
  Call(0);
  Call(4, 1, 1);
  Call(7, 0, 319);
  Call(8, 0, 199);
  // Setting up ranges and position must not ask the backend for input; only the reading does, and
  // exactly once.
  EXPECT_EQ(Moments, 0);
  Read();
  EXPECT_EQ(Moments, 1);
}

TEST_F(MachineTest, WithoutADriverNothingAnswers) {
  Machine.MousePresent = false;
  EXPECT_FALSE(MouseDriverPresent());
  uint16_t regs[4] = {3, 11, 22, 33};
  MouseDriverCall(regs[0], regs[1], regs[2], regs[3]);
  // The second register still holds the 11 it came with, so a caller cannot take it for an answer.
  EXPECT_EQ(regs[1], 11);
  EXPECT_EQ(Moments, 0);
}

// ---- quick clicks -------------------------------------------------------------

TEST_F(MachineTest, KeptQuickClicksGiveEachReadingOneChangeOfTheButtons) {
  Machine.KeepQuickClicks = true;
  Call(7, 0, 319);
  // Passed on at one moment: a click at (10, 10), a move, a click at (20, 20).
  MachineMovePointer(10, 10);
  MachineSetButtons(LeftButton);
  MachineSetButtons(0);
  MachineMovePointer(15, 15);
  MachineMovePointer(20, 20);
  MachineSetButtons(LeftButton);
  MachineSetButtons(0);
  // The first reading takes the move and the press, the second only the release. The third passes
  // over (15, 15) and stops at the next press, at (20, 20). With the queue empty, the fifth
  // repeats the last state.
  const std::vector<Reading> expected = {
      {10, 10, 1}, {10, 10, 0}, {20, 20, 1}, {20, 20, 0}, {20, 20, 0}};
  std::vector<Reading> readings;
  for (size_t i = 0; i < expected.size(); ++i) readings.push_back(Read());
  EXPECT_EQ(readings, expected);
}

TEST_F(MachineTest, AChangeOfButtonsThatKeepsOneDownIsNoClick) {
  Machine.KeepQuickClicks = true;
  MachineSetButtons(LeftButton);
  // A second button joins and the first is let go, but some button stays down throughout. These
  // changes are not kept apart, so the next reading after the press already gives the final
  // release.
  MachineSetButtons(LeftButton | RightButton);
  MachineSetButtons(RightButton);
  MachineSetButtons(0);
  EXPECT_EQ(Read().Buttons, LeftButton);
  EXPECT_EQ(Read().Buttons, 0) << "the game sees one press: any button down";
}

TEST_F(MachineTest, AFullQueueMergesTheOldestClicksAndKeepsTheState) {
  Machine.KeepQuickClicks = true;
  // 400 changes of the buttons, more than the queue holds, with no reading in between.
  for (int i = 0; i < 200; ++i) {
    MachineSetButtons(LeftButton);
    MachineSetButtons(0);
  }
  MachineMovePointer(7, 7);
  int presses = 0;
  Reading last{};
  // More readings than the queue has places, so it is surely empty at the end, even at one event
  // for each reading.
  for (int i = 0; i < 3 * PointerQueueSize; ++i) {
    last = Read();
    presses += last.Buttons != 0;
  }
  // The queue keeps its newest events: the move and the clicks before it.
  EXPECT_EQ(presses, (PointerQueueSize - 1) / 2);
  EXPECT_EQ(last, (Reading{7, 7, 0}));
}

TEST_F(MachineTest, PressesWaitingWhenTheGraphicsScreenReturnsAreDropped) {
  Machine.KeepQuickClicks = true;
  VideoTextMode();
  MachineSetButtons(LeftButton);   // clicked on the help screen
  MachineSetButtons(0);
  MachineMovePointer(30, 40);
  VideoGraphicsMode();
  // Going back to graphics drops the waiting buttons but keeps the movement, so a click that
  // closed the help does not also act in the game.
  EXPECT_EQ(Read(), (Reading{30, 40, 0})) << "the pointer moves, the click is gone";
  EXPECT_EQ(Read(), (Reading{30, 40, 0}));
}

// ---- keys ----------------------------------------------------------------------

TEST_F(MachineTest, KeysComeOutInOrderAndAFullQueueDropsWholeKeys) {
  const uint8_t up[2] = {0, 72};
  // Leaves exactly one place free. The letters run in a cycle, so a lost or swapped code shows up
  // when they are read back.
  for (int i = 0; i < KeyQueueSize - 1; ++i) {
    const uint8_t code = uint8_t('a' + i % 26);
    ASSERT_TRUE(MachineQueueKey(&code, 1));
  }
  EXPECT_FALSE(MachineQueueKey(up, 2)) << "one place left: not half an arrow key";
  const uint8_t z = 'z';
  // The refused arrow key must have used up nothing: a key of one code still fits in the last
  // place.
  EXPECT_TRUE(MachineQueueKey(&z, 1));
  for (int i = 0; i < KeyQueueSize - 1; ++i) ASSERT_EQ(ReadKeyCode(), uint8_t('a' + i % 26));
  EXPECT_EQ(ReadKeyCode(), 'z');
  // Across the wrap of the ring.
  EXPECT_TRUE(MachineQueueKey(up, 2));
  EXPECT_EQ(ReadKeyCode(), 0);
  EXPECT_EQ(ReadKeyCode(), 72);
  EXPECT_TRUE(MachineKeyQueueEmpty());
}

TEST_F(MachineTest, AKeyReadAsksForInputUntilAKeyArrives) {
  // Static because a lambda handed over as a plain function pointer cannot capture a local. It is
  // set to 0 again below since it keeps its value if the test is repeated.
  static int asked = 0;
  asked = 0;
  MachineSetBackend(MachineBackend{[](InputMoment moment) {
                                     EXPECT_EQ(moment, InputMoment::KeyRead);
                                     if (++asked == 3) {   // two moments bring nothing
                                       const uint8_t code = 'k';
                                       MachineQueueKey(&code, 1);
                                     }
                                   },
                                   nullptr, nullptr, nullptr});
  // With no key waiting, the read asks again and again, and returns only once the third moment has
  // queued one.
  EXPECT_EQ(ReadKeyCode(), 'k');
  EXPECT_EQ(asked, 3);
  const uint8_t code = 'q';
  MachineQueueKey(&code, 1);
  EXPECT_EQ(ReadKeyCode(), 'q');
  EXPECT_EQ(asked, 3) << "a waiting key needs no input";
}

// ---- the display ------------------------------------------------------------------

TEST_F(MachineTest, ThePictureIsTheScreenPageThroughTheRegistersWidened) {
  VideoGraphicsMode();
  VideoSetColorRegister(1, 63, 32, 0);
  // 0x7F keeps 63 and 0xC1 keeps 1. Widening gives 1 * 255 / 63 = 4, hence the 04 in the colour
  // expected below.
  VideoSetColorRegister(2, 0x7F, 0xC1, 1);   // only six bits are kept
  VideoScreenMemory()[0] = 1;
  VideoScreenMemory()[319] = 2;
  VideoScreenMemory()[PageBytes - 1] = 1;
  EXPECT_EQ(DisplayWidth(), ScreenWidth);
  EXPECT_EQ(DisplayHeight(), ScreenHeight);
  std::vector<uint32_t> argb(PageBytes), abgr(PageBytes);
  DisplayPixels(argb.data(), ScreenWidth, PixelOrder::Argb);
  DisplayPixels(abgr.data(), ScreenWidth, PixelOrder::Abgr);
  EXPECT_EQ(argb[0], 0xFFFF8100u);   // 32 * 255 / 63 = 129
  // The same colour with red and blue exchanged: red 0xFF is now in the lowest byte, and the
  // opaque alpha stays on top.
  EXPECT_EQ(abgr[0], 0xFF0081FFu);
  EXPECT_EQ(argb[319], 0xFFFF0404u);   // (63, 1, 1)
  EXPECT_EQ(argb[PageBytes - 1], 0xFFFF8100u);
  // A pixel nobody wrote has index 0, whose register is black after the reset; it is still opaque.
  EXPECT_EQ(argb[1], 0xFF000000u);
}

TEST_F(MachineTest, TheTextPictureDrawsTheCellsWithTheFontInTheSixteenColours) {
  VideoTextMode();
  ConsoleSetBackground(1);
  ConsoleSetTextColor(14);
  ConsoleWrite("H ", 2);
  EXPECT_EQ(DisplayWidth(), TextPixelWidth);
  EXPECT_EQ(DisplayHeight(), TextPixelHeight);
  std::vector<uint8_t> indices(TextPixelWidth * TextPixelHeight);
  DisplayIndices(indices.data(), TextPixelWidth);
  uint8_t colours[256][3];
  DisplayColours(colours);
  EXPECT_EQ(colours[14][0], 255);
  EXPECT_EQ(colours[14][2], 85);
  int ink = 0, paper = 0;
  // These 16 x 16 pixels hold two characters of 8 x 16, the H and the space after it.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const uint8_t i = indices[y * TextPixelWidth + x];
      ink += i == 14;
      paper += i == 1;
    }
  EXPECT_GT(ink, 16) << "the letter is drawn in the text colour";
  // The space gives all of its 128 pixels, and the H at least 16 more around its strokes.
  EXPECT_GE(paper, 128 + 16) << "the space is all background";
  EXPECT_EQ(indices[(TextPixelHeight - 1) * TextPixelWidth], 0) << "untouched cells are black";
}

TEST_F(MachineTest, TheChangeTestSeesPixelsRegistersModeAndText) {
  VideoGraphicsMode();
  EXPECT_TRUE(DisplayChanged()) << "nothing shown yet";
  // DisplayShown makes the present picture the one to compare with. It is called after each step
  // so that the next result comes from that step's change alone.
  DisplayShown();
  EXPECT_FALSE(DisplayChanged());
  VideoScreenMemory()[12345] = 9;
  EXPECT_TRUE(DisplayChanged());
  DisplayShown();
  VideoSetColorRegister(200, 1, 2, 3);
  EXPECT_TRUE(DisplayChanged());
  DisplayShown();
  VideoTextMode();
  EXPECT_TRUE(DisplayChanged());
  DisplayShown();
  ConsoleWrite("x", 1);
  EXPECT_TRUE(DisplayChanged());
  DisplayShown();
  VideoScreenMemory()[1] = 1;   // the page does not show in text mode
  EXPECT_FALSE(DisplayChanged());
  // Nothing has changed since the last DisplayShown, yet the picture must count as changed, so
  // that a backend can have it drawn again.
  DisplayInvalidate();
  EXPECT_TRUE(DisplayChanged());
}

TEST_F(MachineTest, TheLastConsoleLinesAreKeptForTheBackendToShow) {
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(MachineConsoleLine(0), nullptr);
  for (int i = 1; i <= KeptLines + 2; ++i) ConsoleWriteLine(("line " + std::to_string(i)).c_str());
  ConsoleWriteLine(std::string(300, 'x').c_str());
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(std::string(MachineConsoleLine(0)), std::string(KeptLineLength, 'x'));
  EXPECT_EQ(std::string(MachineConsoleLine(1)), "line " + std::to_string(KeptLines + 2));
  EXPECT_EQ(std::string(MachineConsoleLine(KeptLines - 1)), "line 4");
  EXPECT_EQ(MachineConsoleLine(KeptLines), nullptr);
}

// ---- the recorder -------------------------------------------------------------------

TEST_F(MachineTest, TheRecorderWritesWhatReachedTheMachineAndCountsQuietReadings) {
  Machine.KeepQuickClicks = true;
  StartRecording(Record);
  Read();
  Read();
  MachineMovePointer(5, 6);
  MachineSetButtons(LeftButton);
  MachineSetButtons(0);
  // One key for each way of writing it: by name, as a quoted character, as a number for the quote
  // itself, and as 0 with a scan code where there is no name.
  const uint8_t esc = 27, up[2] = {0, 72}, g = 'g', quote = '"', f1[2] = {0, 59};
  MachineQueueKey(&esc, 1);
  MachineQueueKey(up, 2);
  MachineQueueKey(&g, 1);
  MachineQueueKey(&quote, 1);
  MachineQueueKey(f1, 2);
  Read();   // the move and the press
  Read();   // the release
  Read();
  Read();
  Call(4, 0, 0);   // the program's own move is not input
  Read();
  MachinePressBreak();
  StopRecording();
  // The keys come before the mouse although they were queued later: a key is written when it is
  // queued, a pointer event when a reading takes it. The reading that takes the press is the
  // "reads 1". The one that takes the release and the three after it make "reads 4", as the
  // program's own move does not break the count.
  EXPECT_EQ(Recorded,
            "reads 2\n"
            "key esc\nkey up\nkey \"g\"\nkey 34\nkey 0 59\n"
            "mouse 5 6\ndown\nreads 1\n"
            "up\nreads 4\n"
            "break\n");
}

}  // namespace

/*
 * Checks the mouse routines against a headless machine. A test moves the pointer or sets the
 * buttons on the machine, then reads them back through the mouse routines and compares. The
 * machine is global state, so it is reset before each test. Most tests first run the program's
 * start-up sequence, because the ranges it sets decide where a reading is cut off.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_state.h"
#include "video/mouse.h"

namespace {

class MouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    ScriptError error;
    ASSERT_TRUE(HeadlessLoadScript("reads 1000000", error));   // readings to spare
  }
  // The program's own start-up sequence.
  static void StartUpMouse() {
    MouseReset();
    MouseXRange(0, 319);
    MouseYRange(0, 199);
    MouseMoveTo(160, 100);
  }
  struct Reading {
    int16_t X, Y;
    bool Button;
  };
  static Reading Read() {
    // Starting from -1 makes a coordinate that MouseRead failed to set stand out from a true 0.
    Reading r{-1, -1, false};
    MouseRead(r.X, r.Y, r.Button);
    return r;
  }
};

TEST_F(MouseTest, PresentFollowsTheDriver) {
  EXPECT_TRUE(MousePresent());
  Machine.MousePresent = false;
  EXPECT_FALSE(MousePresent());
}

TEST_F(MouseTest, AfterStartUpThePointerIsInTheMiddleOfTheScreen) {
  // The pointer starts far from the middle and beyond the later range, so the 160, 100 read below
  // must come from the start-up sequence.
  MachineMovePointer(600, 5);
  StartUpMouse();
  const Reading r = Read();
  EXPECT_EQ(r.X, 160);
  EXPECT_EQ(r.Y, 100);
  EXPECT_FALSE(r.Button);
  const MachineState& ranges = Machine;
  EXPECT_EQ(ranges.MinX, 0);
  EXPECT_EQ(ranges.MaxX, 319);
  EXPECT_EQ(ranges.MinY, 0);
  EXPECT_EQ(ranges.MaxY, 199);
}

TEST_F(MouseTest, AnyButtonCountsAsDown) {
  StartUpMouse();
  const struct {
    uint16_t Mask;
    bool Down;
  } cases[] = {{0, false}, {1, true}, {2, true}, {4, true}, {3, true}, {7, true}, {0x8000, true}};
  for (const auto& c : cases) {
    MachineSetButtons(c.Mask);
    EXPECT_EQ(Read().Button, c.Down) << c.Mask;
  }
}

TEST_F(MouseTest, AClickBetweenTwoReadingsLeavesNoTrace) {
  StartUpMouse();
  EXPECT_FALSE(Read().Button);
  MachineSetButtons(1);
  MachineSetButtons(0);
  EXPECT_FALSE(Read().Button);
}

TEST_F(MouseTest, ReadingsStayWithinTheRangesSet) {
  StartUpMouse();
  const struct {
    int32_t PointerX, PointerY;
    int16_t X, Y;
  } cases[] = {{-50, -50, 0, 0}, {400, 300, 319, 199}, {319, 199, 319, 199}, {12, 34, 12, 34}};
  for (const auto& c : cases) {
    MachineMovePointer(c.PointerX, c.PointerY);
    const Reading r = Read();
    EXPECT_EQ(r.X, c.X) << c.PointerX;
    EXPECT_EQ(r.Y, c.Y) << c.PointerY;
  }
}

// CX and DX are read as signed words: a range reaching below 0 gives
// negative coordinates, not 65535.
TEST_F(MouseTest, CoordinatesAreSignedWords) {
  MouseXRange(-20, 319);
  MouseYRange(-10, 199);
  MachineMovePointer(-15, -5);
  const Reading r = Read();
  EXPECT_EQ(r.X, -15);
  EXPECT_EQ(r.Y, -5);
}

TEST_F(MouseTest, MoveToPlacesThePointerUntilTheMouseMoves) {
  StartUpMouse();
  MachineMovePointer(50, 60);
  MouseMoveTo(0, 0);
  Reading r = Read();
  EXPECT_EQ(r.X, 0);
  EXPECT_EQ(r.Y, 0);
  // The second reading shows that the place holds and is not used up by the first.
  r = Read();
  EXPECT_EQ(r.X, 0);
  MouseMoveTo(1000, -3);   // a driver keeps the pointer within its ranges
  r = Read();
  EXPECT_EQ(r.X, 319);
  EXPECT_EQ(r.Y, 0);
}

TEST_F(MouseTest, MouseCallPassesTheFourWordsBothWays) {
  StartUpMouse();
  MachineSetButtons(2);
  // Function 3 of the DOS mouse interface returns the buttons in BX and the position in CX and DX.
  // Function 0, called below, resets the driver and answers 0xFFFF in AX.
  uint16_t ax = 3, bx = 0, cx = 0, dx = 0;
  MouseCall(ax, bx, cx, dx);
  EXPECT_EQ(bx, 2);
  EXPECT_EQ(cx, 160);
  EXPECT_EQ(dx, 100);
  ax = 0;
  MouseCall(ax, bx, cx, dx);
  EXPECT_EQ(ax, 0xFFFF);   // driver installed
}

}  // namespace

// The menu: its two views, the arrows and their clamps, credits, Quit and Esc.
#include "e2e_fixture.h"

namespace {

using Menu = E2e;

// A button's hit box and its two pictures. The box and the pictures are kept apart because they
// need not line up: Help's box starts at x 281 and its picture at 280.
struct Button {
  const char* Name;
  int Left, Top, Right, Bottom;
  int Normal, NormalX, NormalY;
  // The lit picture can also stand elsewhere than the normal one: Default's moves from y 179 to y
  // 181.
  int High, HighX, HighY;
};

// Quit's right edge of 320 lies one past the last pixel column, so a pointer position has to be
// taken through Corner and not from the table.
const Button BothViews[] = {
    {"Quit", 301, 0, 320, 20, 6, 300, 0, 7, 300, 0},
    {"Help", 281, 0, 300, 20, 8, 280, 0, 9, 280, 0},
};
// Play shares its top left corner with the settings view's Back but reaches x 310 where Back ends
// at 300. A pointer at BackButton is therefore inside both, each in its own view.
const Button MainButtons[] = {
    {"Play", 250, 170, 310, 190, 14, 250, 170, 15, 250, 170},
    {"Settings", 10, 140, 100, 160, 16, 10, 140, 17, 10, 140},
};
// The arrows share sprites 10 to 13, so their positions alone tell them apart. Names must differ
// within a view, since ExpectButtons also matches by name.
const Button SettingsButtons[] = {
    {"Back", 250, 170, 300, 190, 18, 250, 170, 19, 250, 170},
    {"Columns up", 5, 17, 15, 27, 10, 5, 17, 11, 5, 17},
    {"Columns down", 5, 28, 15, 38, 12, 5, 28, 13, 5, 28},
    {"Rows up", 25, 47, 35, 57, 10, 25, 47, 11, 25, 47},
    {"Rows down", 25, 58, 35, 68, 12, 25, 58, 13, 25, 58},
    {"WinLength up", 45, 77, 55, 87, 10, 45, 77, 11, 45, 77},
    {"WinLength down", 45, 88, 55, 98, 12, 45, 88, 13, 45, 88},
    {"Level up", 65, 107, 75, 117, 10, 65, 107, 11, 65, 107},
    {"Level down", 65, 118, 75, 128, 12, 65, 118, 13, 65, 118},
    {"Starts up", 85, 137, 95, 147, 10, 85, 137, 11, 85, 137},
    {"Starts down", 85, 148, 95, 158, 12, 85, 148, 13, 85, 148},
    {"Credits", 200, 50, 300, 70, 23, 200, 50, 24, 200, 50},
    {"Default", 20, 180, 160, 200, 30, 20, 179, 31, 20, 181},
};

// The last point inside the box that is still on the 320 by 200 screen: Quit gives (319, 20) and
// Default (160, 199).
Point Corner(const Button& b) { return {std::min(b.Right, 319), std::min(b.Bottom, 199)}; }

std::vector<Button> View(bool main) {
  std::vector<Button> all(std::begin(BothViews), std::end(BothViews));
  if (main)
    all.insert(all.end(), std::begin(MainButtons), std::end(MainButtons));
  else
    all.insert(all.end(), std::begin(SettingsButtons), std::end(SettingsButtons));
  return all;
}

// Every button of the view is drawn highlighted exactly when the pointer is
// at `lit`'s corner, normal otherwise.
void ExpectButtons(const Dump& dump, const std::vector<Button>& view, const Button* lit,
                   Point pointer) {
  for (const Button& b : view) {
    SCOPED_TRACE(b.Name);
    // A small arrow can lie wholly under the pointer's rectangle.
    Rect r = SpriteRect(b.Normal);
    // The pointer's rectangle runs from 1 left and 2 above its position to 19 right and 20 below.
    // At (16, 39) that is x 15 to 35 and y 37 to 59, which hides the Rows up arrow at (25, 47) if
    // it is no larger than 10 by 12. With no pixel left to compare, the normal and lit pictures
    // could not be told apart.
    if (b.NormalX >= pointer.X - 1 && b.NormalX + r.W <= pointer.X + 19 &&
        b.NormalY >= pointer.Y - 2 && b.NormalY + r.H <= pointer.Y + 20)
      continue;
    bool high = lit == &b || (lit != nullptr && std::string(lit->Name) == b.Name);
    if (high) {
      EXPECT_TRUE(Menu::SpriteAt(dump, b.High, b.HighX, b.HighY, pointer.X, pointer.Y));
      // The normal picture must be gone as well, so a lit button is not accepted on a match that
      // both pictures would give.
      EXPECT_FALSE(Menu::SpriteAt(dump, b.Normal, b.NormalX, b.NormalY, pointer.X, pointer.Y));
    } else {
      EXPECT_TRUE(Menu::SpriteAt(dump, b.Normal, b.NormalX, b.NormalY, pointer.X, pointer.Y));
    }
  }
}

// Each button's hit box includes its bottom right corner and ends there.
TEST_F(Menu, TheHighlightFollowsThePointerInBothViews) {
  for (bool main : {true, false}) {
    SCOPED_TRACE(main ? "main view" : "settings view");
    Fresh();
    std::vector<Button> view = View(main);
    std::string script = IntroByKey();
    if (!main) script += Click(SettingsButton);
    for (size_t i = 0; i < view.size(); i++) {
      Point in = Corner(view[i]);
      // The step goes right and down at once because a neighbour may touch the box: straight down
      // from Columns up's (15, 27) is Columns down, and straight right from Help's (300, 20) is
      // Quit. At the screen's edge one direction drops out, so Quit's point is (319, 21) and
      // Default's (161, 199).
      Point out = {std::min(in.X + 1, 319), std::min(in.Y + 1, 199)};
      script += MoveTo(in) + Dumps("in" + std::to_string(i)) + MoveTo(out) +
                Dumps("out" + std::to_string(i));
    }
    // Held down, the button still only lights the box it is over.
    script += Press(Corner(view.back())) + Dumps("held") + DragTo(Nowhere) + Release() +
              Click(QuitButton);
    // The held button is dragged to Nowhere before the release, so it does not act and the final
    // Quit click meets the same view.
    RunResult r = Run(script);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    for (size_t i = 0; i < view.size(); i++) {
      SCOPED_TRACE(view[i].Name);
      Point in = Corner(view[i]);
      ExpectButtons(ReadDump("in" + std::to_string(i)), view, &view[i], in);
      Point out = {std::min(in.X + 1, 319), std::min(in.Y + 1, 199)};
      Dump dump = ReadDump("out" + std::to_string(i));
      // Beyond the corner no button of this view is lit (Quit's box ends at
      // the screen's edge, so its "outside" is just below it).
      ExpectButtons(dump, view, nullptr, out);
      // The pointer's picture is drawn one pixel left of and two above its position, the offset
      // that ExpectButtons also uses.
      EXPECT_TRUE(SpriteAt(dump, 5, out.X - 1, out.Y - 2));
    }
    ExpectButtons(ReadDump("held"), view, &view.back(), Corner(view.back()));
  }
}

TEST_F(Menu, TheClickIsTheReleaseWhereverThePressWas) {
  // The first half presses on Quit and releases elsewhere, and the dump "still" shows that the run
  // went on. The second half does the reverse and must end the run before "never" is written.
  RunResult r = Run(IntroByKey() + Press(QuitButton) + DragTo(Nowhere) + Release() +
                    MoveTo(Nowhere) + Dumps("still") + Press(Nowhere) + DragTo(QuitButton) +
                    Release() + "reads 1\n" + Dumps("never"));
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_TRUE(Exists("still"));
  EXPECT_FALSE(Exists("never"));
}

struct ArrowCase {
  const char* Name;
  std::vector<int> Start;   // the five words of data.dph
  Point Arrow;
  // One click more than the limit needs: Columns goes from 7 to 10 in three clicks and gets four,
  // so the last one must change nothing.
  int Clicks;
  // All five words are compared because an arrow can move other values too. WinLength going from 4
  // to 7 on a 7 by 6 board takes Rows to 7, and Columns going down to 3 cuts WinLength to 3.
  std::vector<int> Saved;
};

TEST_F(Menu, EveryArrowStopsAtItsLimit) {
  const ArrowCase cases[] = {
      {"Columns up", {7, 6, 4, 1, 0}, ColumnsUp, 4, {10, 6, 4, 1, 0}},
      {"Columns down", {7, 6, 4, 1, 0}, ColumnsDown, 5, {3, 6, 3, 1, 0}},
      {"Rows up", {7, 6, 4, 1, 0}, RowsUp, 5, {7, 10, 4, 1, 0}},
      {"Rows down", {7, 6, 4, 1, 0}, RowsDown, 4, {7, 3, 3, 1, 0}},
      {"WinLength up", {7, 6, 4, 1, 0}, WinLengthUp, 4, {7, 7, 7, 1, 0}},
      {"WinLength down", {10, 10, 7, 1, 0}, WinLengthDown, 5, {10, 10, 3, 1, 0}},
      {"Level up", {7, 6, 4, 1, 0}, LevelUp, 3, {7, 6, 4, 3, 0}},
      {"Level down", {7, 6, 4, 3, 0}, LevelDown, 3, {7, 6, 4, 1, 0}},
      {"Starts up", {7, 6, 4, 1, 0}, StartsUp, 2, {7, 6, 4, 1, 1}},
      {"Starts down", {7, 6, 4, 1, 1}, StartsDown, 2, {7, 6, 4, 1, 0}},
  };
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Fresh();
    WriteSettings(c.Start[0], c.Start[1], c.Start[2], c.Start[3], c.Start[4]);
    std::string script = IntroByKey() + Click(SettingsButton);
    for (int i = 0; i < c.Clicks; i++) script += Click(c.Arrow);
    RunResult r = Run(script + Click(QuitButton));
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(ReadSettings(), c.Saved);
  }
}

struct Shown {
  int Columns, Rows, WinLength;
};

Shown ShownValues(const Dump& dump) {
  // Each position is that of the last digit. NumberAt reads leftwards from there, so a value of 10
  // needs no other position.
  return {E2e::NumberAt(dump, 110, 20), E2e::NumberAt(dump, 130, 50),
          E2e::NumberAt(dump, 150, 80)};
}

void ExpectShown(const Dump& dump, Shown expected) {
  Shown s = ShownValues(dump);
  EXPECT_EQ(s.Columns, expected.Columns);
  EXPECT_EQ(s.Rows, expected.Rows);
  EXPECT_EQ(s.WinLength, expected.WinLength);
}

// A value is drawn before its own arrows act; WinLength is drawn after the
// cuts that Columns and Rows make, and its own push shows a frame later.
TEST_F(Menu, TheClampsKeepTheRunLengthWithinTheBoard) {
  const struct {
    const char* Name;
    std::vector<int> Start;
    Point Arrow;
    // What the two frames show. For Columns down from 4, 6, 4 the click frame still has 4 columns
    // but already WinLength 3, and the next frame has 3, 6, 3. For WinLength up the click frame
    // shows the old 4, 6, 4 and the next one 5, 6, 5.
    Shown ClickFrame, NextFrame;
    std::vector<int> Saved;
  } cases[] = {
      {"Columns down", {4, 6, 4, 1, 0}, ColumnsDown, {4, 6, 3}, {3, 6, 3}, {3, 6, 3, 1, 0}},
      {"Rows down", {6, 4, 4, 1, 0}, RowsDown, {6, 4, 3}, {6, 3, 3}, {6, 3, 3, 1, 0}},
      {"WinLength up", {4, 6, 4, 1, 0}, WinLengthUp, {4, 6, 4}, {5, 6, 5}, {5, 6, 5, 1, 0}},
      {"WinLength up on a square", {5, 5, 5, 2, 1}, WinLengthUp, {5, 5, 5}, {6, 6, 6},
       {6, 6, 6, 2, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Fresh();
    WriteSettings(c.Start[0], c.Start[1], c.Start[2], c.Start[3], c.Start[4]);
    // Click ends with the release, so "click" holds the frame in which the arrow acts. Moving to
    // Nowhere gives one more frame without another change.
    RunResult r = Run(IntroByKey() + Click(SettingsButton) + Click(c.Arrow) + Dumps("click") +
                      MoveTo(Nowhere) + Dumps("next") + Click(QuitButton));
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    ExpectShown(ReadDump("click"), c.ClickFrame);
    ExpectShown(ReadDump("next"), c.NextFrame);
    EXPECT_EQ(ReadSettings(), c.Saved);
  }
}

TEST_F(Menu, DefaultRestoresTheSettingsAndStaysInTheSettingsView) {
  // Each of the five words differs from its default of 7, 6, 4, 1, 0, so a word that was not
  // restored would show.
  WriteSettings(8, 9, 5, 3, 1);
  RunResult r = Run(IntroByKey() + Click(SettingsButton) + MoveTo(Nowhere) + Dumps("before") +
                    Click(DefaultButton) + Dumps("click") + MoveTo(Nowhere) + Dumps("after") +
                    Click(QuitButton));
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  Dump before = ReadDump("before");
  ExpectShown(before, {8, 9, 5});
  EXPECT_TRUE(SpriteAt(before, 27, 80, 111));    // level 3
  EXPECT_TRUE(SpriteAt(before, 28, 100, 142));   // the computer starts
  Dump click = ReadDump("click");
  // The click frame still shows the old numbers; the defaults appear in the frame after it.
  ExpectShown(click, {8, 9, 5});
  EXPECT_TRUE(SpriteAt(click, 31, 20, 181, DefaultButton.X, DefaultButton.Y));
  Dump after = ReadDump("after");
  ExpectShown(after, {7, 6, 4});
  EXPECT_TRUE(SpriteAt(after, 25, 80, 112));   // level 1
  EXPECT_TRUE(SpriteAt(after, 29, 100, 140));  // the human starts
  EXPECT_TRUE(SpriteAt(after, 18, 250, 170));  // still the settings view's Back
  // In the settings view this point has colour 163, while the main view shows the pixel of
  // back1.dph there.
  EXPECT_EQ(after.Pixel(200, 120), 163);
  EXPECT_EQ(ReadSettings(), (std::vector<int>{7, 6, 4, 1, 0}));
}

TEST_F(Menu, EachLevelAndStarterHasItsOwnLabel) {
  RunResult r = Run(IntroByKey() + Click(SettingsButton) + MoveTo(Nowhere) + Dumps("1") +
                    Click(LevelUp) + MoveTo(Nowhere) + Dumps("2") + Click(LevelUp) +
                    Click(StartsUp) + MoveTo(Nowhere) + Dumps("3") + Click(QuitButton));
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  // The three level labels stand at y 112, 110 and 111, so a check has to pair each sprite with
  // its own height.
  EXPECT_TRUE(SpriteAt(ReadDump("1"), 25, 80, 112));
  EXPECT_TRUE(SpriteAt(ReadDump("2"), 26, 80, 110));
  Dump three = ReadDump("3");
  EXPECT_TRUE(SpriteAt(three, 27, 80, 111));
  EXPECT_TRUE(SpriteAt(three, 28, 100, 142));
}

TEST_F(Menu, CreditsShowUntilAButtonAndReturnToTheSettingsViewWithThePointerInTheCorner) {
  RunResult r = Run(IntroByKey() + Click(SettingsButton) + Click(CreditsButton) + "reads 3\n" +
                    Dumps("credits") + "down\nreads 1\n" + "reads 1\n" + Dumps("back") +
                    Release() + Dumps("released") + Click(QuitButton));
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  Dump credits = ReadDump("credits");
  std::vector<uint8_t> picture = GameFile("credits.dph");
  // The whole page must equal the picture byte for byte, so a pointer drawn over the credits would
  // fail here.
  EXPECT_TRUE(std::equal(picture.begin(), picture.begin() + 64000, credits.Bytes.begin()));
  std::vector<uint8_t> palette = PaletteFile("credits.pal");
  EXPECT_TRUE(std::equal(palette.begin(), palette.end(), credits.Registers()));

  // In "back" the button that ended the credits is still down and in "released" it is up. Both
  // must show the same settings view, so the release in the corner triggers nothing.
  for (const char* name : {"back", "released"}) {
    SCOPED_TRACE(name);
    Dump back = ReadDump(name);
    EXPECT_EQ(back.Pixel(200, 120), 163);
    EXPECT_TRUE(SpriteAt(back, 20, 20, 20));
    EXPECT_TRUE(SpriteAt(back, 18, 250, 170));
    // A pointer at (0, 0) puts the sprite's top left corner at (-1, -2), partly off the screen.
    EXPECT_TRUE(SpriteAt(back, 5, -1, -2));
    EXPECT_EQ(back.Registers()[0], 0);
    std::vector<uint8_t> game = PaletteFile("palette.dph");
    EXPECT_TRUE(std::equal(game.begin() + 3, game.end(), back.Registers() + 3));
  }
}

// The button that ends the credits must not count as released in the
// frame after, even when the pointer is then over an arrow.
TEST_F(Menu, TheButtonThatEndsTheCreditsIsNoClick) {
  // The reading at StartsUp has the button up. If the menu remembered the press that ended the
  // credits, this would count as a release on the arrow and the last saved word would become 1.
  RunResult r = Run(IntroByKey() + Click(SettingsButton) + Click(CreditsButton) +
                    "reads 2\ndown\nreads 1\n" + MoveTo(StartsUp) + MoveTo(Nowhere) +
                    Click(QuitButton));
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(ReadSettings(), (std::vector<int>{7, 6, 4, 1, 0}));
}

TEST_F(Menu, EscOnTheCreditsIsLeftForTheMenuWhichEnds) {
  // The credits leave the Esc code in the queue, and the menu then reads it and ends, so one key
  // closes both.
  RunResult r = Run(IntroByKey() + Click(SettingsButton) + Click(CreditsButton) +
                    "reads 2\nkey esc\nreads 1\n" + "reads 1\n" + Dumps("never"));
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_FALSE(Exists("never"));
}

TEST_F(Menu, BackReturnsToTheMainViewOneFrameLater) {
  RunResult r = Run(IntroByKey() + Click(SettingsButton) + Click(BackButton) + Dumps("click") +
                    MoveTo(BackButton) + Dumps("main") + Click(QuitButton));
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  Dump click = ReadDump("click");
  EXPECT_TRUE(SpriteAt(click, 19, 250, 170, BackButton.X, BackButton.Y));
  EXPECT_TRUE(SpriteAt(click, 20, 20, 20));   // the rest of the view is still drawn
  Dump main = ReadDump("main");
  // The pointer has not moved, but the point that was on Back now lies on Play, which is drawn
  // lit.
  EXPECT_TRUE(SpriteAt(main, 15, 250, 170, BackButton.X, BackButton.Y));   // Play, lit
  EXPECT_TRUE(SpriteAt(main, 16, 10, 140));
  EXPECT_FALSE(SpriteAt(main, 20, 20, 20));
  EXPECT_EQ(main.Pixel(200, 120), GameFile("back1.dph")[120 * 320 + 200]);
}

TEST_F(Menu, QuitAndEscEndTheRunFromEitherView) {
  for (bool settings : {false, true})
    for (bool esc : {false, true}) {
      SCOPED_TRACE(std::string(settings ? "settings view" : "main view") + (esc ? ", Esc" : ", Quit"));
      Fresh();
      // The settings runs also raise Rows from 6 to 7, so the file shows that a change is saved
      // whether Quit or Esc ends the run.
      std::string script = IntroByKey() + (settings ? Click(SettingsButton) + Click(RowsUp) : "");
      script += esc ? "key esc\n" + MoveTo(Nowhere) + "reads 1\n" : Click(QuitButton);
      RunResult r = Run(script + "reads 1\n" + Dumps("never"));
      EXPECT_EQ(r.ExitCode, 0) << r.Err;
      EXPECT_EQ(r.Out, std::string(SignOff1) + "\n" + SignOff2 + "\n");
      EXPECT_FALSE(Exists("never"));
      EXPECT_EQ(ReadSettings(), (std::vector<int>{7, settings ? 7 : 6, 4, 1, 0}));
    }
}

TEST_F(Menu, SettingsAreSavedAndReadBackByTheNextRun) {
  RunResult r = Run(IntroByKey() + Click(SettingsButton) + Click(ColumnsUp) + Click(LevelUp) +
                    Click(StartsUp) + Click(QuitButton));
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(ReadSettings(), (std::vector<int>{8, 6, 4, 2, 1}));
  // There is no Fresh between the runs: the second one needs the data.dph that the first left in
  // the same directory.
  r = Run(IntroByKey() + Click(SettingsButton) + MoveTo(Nowhere) + Dumps("next_run") +
          Click(QuitButton));
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  Dump dump = ReadDump("next_run");
  ExpectShown(dump, {8, 6, 4});
  EXPECT_TRUE(SpriteAt(dump, 26, 80, 110));
  EXPECT_TRUE(SpriteAt(dump, 28, 100, 142));
}

// Keys queued together are read one code per frame: the Esc behind another
// key ends the menu one frame later.
TEST_F(Menu, OneKeyCodeIsReadPerFrame) {
  // Code 65 uses up a frame of its own, so the menu still runs when "second" is written. Code 27
  // then ends it before "never".
  RunResult r = Run(IntroByKey() + MoveTo(Nowhere) + "key 65 27\nreads 1\nreads 1\n" +
                    Dumps("second") + "reads 1\n" + Dumps("never"));
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_TRUE(Exists("second"));
  EXPECT_FALSE(Exists("never"));
}

}  // namespace

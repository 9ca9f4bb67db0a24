// Start-up and the ways a run ends.
#include <sys/stat.h>

#include "e2e_fixture.h"

namespace {

using StartUp = E2e;

std::string QuitRun() { return Click(QuitButton); }

// Five 16-bit values, low byte first: 7 columns, 6 rows, a run of 4, level 1 and a last value of
// 0. ReadSettings lists them in the same order.
const std::vector<uint8_t> DefaultSettingsBytes = {7, 0, 6, 0, 4, 0, 1, 0, 0, 0};

// The output is compared whole, so one extra console line fails a run just as a missing sign-off
// does.
void ExpectSignOff(const RunResult& r) {
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(r.Out, std::string(SignOff1) + "\n" + SignOff2 + "\n");
}

// Compares colour numbers, not colours: two screens with the same 64000 bytes (320 x 200) match
// under different palettes, so palettes need a check of their own. The size test comes before the
// comparison because a shorter picture would be read past its end.
bool SamePixels(const Dump& dump, const std::vector<uint8_t>& picture) {
  return dump.Valid() && picture.size() >= 64000 &&
         std::equal(picture.begin(), picture.begin() + 64000, dump.Bytes.begin());
}

TEST_F(StartUp, IntroStaysUntilAButtonThenTheMenuShowsInTheGameColours) {
  Remove("data.dph");
  // The button still down at the first menu frame is released a frame later,
  // at the centre, where no button lies.
  RunResult r = Run("reads 5\n" + Dumps("intro") + "down\nreads 1\n" + "reads 1\n" +
                    Dumps("first") + MoveTo(Nowhere) + Dumps("menu") + QuitRun());
  ExpectSignOff(r);
  Dump intro = ReadDump("intro");
  // The picture and its palette are checked apart: 64000 colour numbers here, then 768 register
  // values, three for each of 256 colours.
  EXPECT_TRUE(SamePixels(intro, GameFile("Intro.dph")));
  EXPECT_TRUE(std::equal(intro.Registers(), intro.Registers() + 768,
                         PaletteFile("intro.pal").begin()));

  Dump first = ReadDump("first");
  // The pointer's sprite is drawn one pixel left of and two above the point it marks, so the
  // centre (160, 100) gives (159, 98). The check at Nowhere below uses the same offset.
  EXPECT_TRUE(SpriteAt(first, 5, 159, 98));   // the pointer starts at the centre
  EXPECT_TRUE(SpriteAt(first, 16, 10, 140));
  Dump menu = ReadDump("menu");
  std::vector<uint8_t> game = PaletteFile("palette.dph");
  game[0] = game[1] = game[2] = 0;
  EXPECT_TRUE(std::equal(menu.Registers(), menu.Registers() + 768, game.begin()));
  EXPECT_TRUE(SpriteAt(menu, 14, 250, 170));   // Play
  EXPECT_TRUE(SpriteAt(menu, 16, 10, 140));    // Settings
  EXPECT_TRUE(SpriteAt(menu, 6, 300, 0));      // Quit
  EXPECT_TRUE(SpriteAt(menu, 8, 280, 0));      // Help
  EXPECT_TRUE(SpriteAt(menu, 5, Nowhere.X - 1, Nowhere.Y - 2));
  EXPECT_EQ(menu.Pixel(0, 199), GameFile("back1.dph")[199 * 320]);
  // The file was removed before the run, so these bytes were written by the run itself.
  EXPECT_EQ(ReadBytes("data.dph"), DefaultSettingsBytes);
}

// Colour 0 is the colour of every cleared screen between views.
TEST_F(StartUp, TheGamePalettesFirstColourIsBlackWhateverTheFileSays) {
  for (const char* name : {"palette.dph", "intro.pal"}) {
    std::vector<uint8_t> file = ReadBytes(name);
    // The palette is the last 768 bytes of the file, so counting back from the end finds colour 0
    // whatever comes before it.
    file[file.size() - 768] = 200;
    file[file.size() - 767] = 100;
    file[file.size() - 766] = 40;
    WriteBytes(name, file);
  }
  RunResult r = Run("reads 1\n" + Dumps("intro") + IntroByKey() + MoveTo(Nowhere) +
                    Dumps("menu") + QuitRun());
  ExpectSignOff(r);
  Dump intro = ReadDump("intro"), menu = ReadDump("menu");
  // The intro keeps the file's colour 0, brought down to the registers' 0 to 63 range by a
  // division by 4: 200, 100, 40 become 50, 25, 10. The menu, given the same bytes, must show 0, 0,
  // 0.
  EXPECT_EQ(std::vector<uint8_t>(intro.Registers(), intro.Registers() + 3),
            (std::vector<uint8_t>{50, 25, 10}));
  EXPECT_EQ(std::vector<uint8_t>(menu.Registers(), menu.Registers() + 3),
            (std::vector<uint8_t>{0, 0, 0}));
}

TEST_F(StartUp, EscOnTheIntroEndsTheRunAfterOneMenuFrameWithTheSettingsSaved) {
  WriteSettings(8, 8, 5, 3, 2);
  // The one Esc ends both the intro and the menu. The dump comes after the reads, so its absence
  // shows that the run was over by then.
  RunResult r = Run("key esc\nreads 1\nreads 1\n" + Dumps("after"));
  ExpectSignOff(r);
  EXPECT_FALSE(Exists("after"));
  // The last value goes in as 2 and must come back as 1, which shows that the file was written
  // again and not merely left alone.
  EXPECT_EQ(ReadSettings(), (std::vector<int>{8, 8, 5, 3, 1}));
}

TEST_F(StartUp, AnyOtherKeyEndsTheIntroAndIsIgnoredByTheMenu) {
  RunResult r = Run("key 65\nreads 1\nreads 1\n" + MoveTo(Nowhere) + Dumps("menu") + QuitRun());
  ExpectSignOff(r);
  EXPECT_TRUE(SpriteAt(ReadDump("menu"), 14, 250, 170));
}

TEST_F(StartUp, WithoutAMouseTheRunStopsAndSavesNothing) {
  // Both halves are needed: an existing file must keep its bytes, and a missing one must not be
  // created.
  WriteSettings(5, 5, 3, 2, 0);
  std::vector<uint8_t> before = ReadBytes("data.dph");
  RunResult r = Run("nomouse\n");
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_EQ(r.Out, "You need a mouse\n");
  EXPECT_EQ(ReadBytes("data.dph"), before);

  Remove("data.dph");
  r = Run("nomouse\n");
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_FALSE(Exists("data.dph"));
}

// A missing picture is no error: its page keeps what it held.
TEST_F(StartUp, MissingPicturesLeaveTheirPageAsItWas) {
  const std::vector<uint8_t> black(64000, 0);
  const std::vector<uint8_t> intro = GameFile("Intro.dph"), back = GameFile("back1.dph");
  // What each page holds when its picture is missing: the intro's is still black, while the menu's
  // still holds the intro, so without back1.dph the menu is drawn over the intro's picture.
  struct Case {
    const char* Missing;
    const std::vector<uint8_t>* IntroShows;
    const std::vector<uint8_t>* MenuBackground;
  } cases[] = {{"Intro.dph", &black, &back},
               {"back1.dph", &intro, &intro},
               {"pictures.dph", &intro, &back}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Missing);
    // Each case needs the files that the one before it removed: the last expects back1.dph on the
    // menu again.
    Fresh();
    Remove(c.Missing);
    RunResult r = Run("reads 2\n" + Dumps("intro") + IntroByKey() + MoveTo(Nowhere) +
                      Dumps("menu") + QuitRun());
    ExpectSignOff(r);
    EXPECT_TRUE(SamePixels(ReadDump("intro"), *c.IntroShows));
    Dump menu = ReadDump("menu");
    bool sheetMissing = std::string(c.Missing) == "pictures.dph";
    // Without a sheet every sprite is see-through: the page is the background alone.
    if (sheetMissing) {
      EXPECT_TRUE(SamePixels(menu, *c.MenuBackground));
    }
    // Away from every button and the pointer the background shows as it is.
    for (int y = 30; y < 130; y++) {
      for (int x = 110; x < 240; x++) {
        // Leaves out the box around the pointer, whose sprite starts at (159, 98). The ASSERT
        // below stops at the first wrong pixel instead of reporting up to 13000 of them.
        if (x >= 159 && x <= 180 && y >= 98 && y <= 120) continue;
        ASSERT_EQ(menu.Pixel(x, y), (*c.MenuBackground)[y * 320 + x]) << x << "," << y;
      }
    }
  }
}

TEST_F(StartUp, AMissingPaletteStopsBeforeTheGraphicsModeWithError103) {
  // credits.pal counts too although the script never opens the credits: a missing palette ends the
  // run at the start, not when its screen is first shown.
  for (const char* name : {"palette.dph", "intro.pal", "credits.pal"}) {
    SCOPED_TRACE(name);
    Fresh();
    Remove(name);
    Remove("data.dph");
    RunResult r = Run(IntroByKey() + QuitRun());
    EXPECT_EQ(r.ExitCode, 103);
    // The text must open the output, with nothing printed before it. What follows "at " is left
    // open.
    EXPECT_EQ(r.Out.rfind("Runtime error 103 at ", 0), 0u) << r.Out;
    EXPECT_EQ(r.Out.find(SignOff1), std::string::npos);
    EXPECT_FALSE(Exists("data.dph"));
  }
}

TEST_F(StartUp, AShortPictureStopsWithError100) {
  for (const char* name : {"pictures.dph", "Intro.dph", "back1.dph"}) {
    SCOPED_TRACE(name);
    Fresh();
    std::vector<uint8_t> bytes = ReadBytes(name);
    // One byte short of the 64000 a full picture takes. Unlike a missing picture, which the run
    // survives, a short one ends it.
    bytes.resize(63999);
    WriteBytes(name, bytes);
    RunResult r = Run(IntroByKey() + QuitRun());
    EXPECT_EQ(r.ExitCode, 100);
    EXPECT_NE(r.Out.find("Runtime error 100 at "), std::string::npos) << r.Out;
    EXPECT_FALSE(Exists("data.dph"));
  }
}

TEST_F(StartUp, AnUnwritableSettingsFileEndsWithError5AndStaysIntact) {
  WriteSettings(5, 5, 3, 2, 0);
  std::vector<uint8_t> before = ReadBytes("data.dph");
  // The file stays readable, so only the save can fail. Root is not bound by these mode bits, so
  // the test needs an ordinary user.
  chmod(PathOf("data.dph").c_str(), 0444);
  // The click on ColumnsUp makes the settings differ from the file, so a save that got through
  // would show in the byte comparison below.
  RunResult r = Run(IntroByKey() + Click(SettingsButton) + Click(ColumnsUp) + QuitRun());
  EXPECT_EQ(r.ExitCode, 5);
  // The message pads the number to three digits, 005, while the exit code is plain 5.
  EXPECT_NE(r.Out.find("Runtime error 005 at "), std::string::npos) << r.Out;
  EXPECT_EQ(r.Out.find(SignOff1), std::string::npos);
  EXPECT_EQ(ReadBytes("data.dph"), before);
}

TEST_F(StartUp, ClosingTheWindowEndsTheRunAsQuitDoes) {
  const struct {
    const char* Where;
    std::string Script;
  } cases[] = {
      {"intro", "close\n"},
      {"menu", IntroByKey() + MoveTo(Nowhere) + "close\n"},
      {"settings view", IntroByKey() + Click(SettingsButton) + Click(RowsUp) + "close\n"},
      {"game", IntroByKey() + Click(PlayButton) + MoveTo(Nowhere) + "close\n"},
      {"help", IntroByKey() + Click(HelpButton) + "close\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Where);
    Fresh();
    Remove("data.dph");
    WriteSettings(4, 4, 3, 1, 0);
    RunResult r = Run(c.Script);
    ExpectSignOff(r);
    std::vector<int> expected = {4, 4, 3, 1, 0};
    // Only this script changes a setting: one click on RowsUp takes the rows, the second value,
    // from 4 to 5, and the close must save it. The other screens must give back the values written
    // before the run.
    if (std::string(c.Where) == "settings view") expected[1] = 5;
    EXPECT_EQ(ReadSettings(), expected);
  }
}

}  // namespace

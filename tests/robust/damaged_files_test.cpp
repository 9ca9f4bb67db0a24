// Every data file damaged in every way a player's copy can be, one at a
// time, under one tour of the game that reads them all: the intro, the menu,
// the settings view, the credits, the help viewer, a move in a game, Quit.
// Each case says how the run ends, what the console says, what the screens
// show and what becomes of data.dph; and nothing else in the directory may
// change.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <numeric>
#include <regex>

#include "robust_fixture.h"

namespace {

enum class Damage {
  Missing, Empty, OneShort, OneLong, Unreadable, Directory, LinkToUnreadable, DanglingLink, Pipe
};
enum class IntroShows { NotReached, Picture, Black };
enum class MenuShows { NotReached, Back1, IntroPicture, Back1WithoutSprites };
enum class CreditsShows { NotReached, Picture, Fill163 };
enum class HelpShows { NotReached, FirstLine, NoHelp, CannotBeRead, Blank };

const char* DamageName(Damage d) {
  switch (d) {
    case Damage::Missing: return "missing";
    case Damage::Empty: return "empty";
    case Damage::OneShort: return "one byte short";
    case Damage::OneLong: return "one byte long";
    case Damage::Unreadable: return "unreadable";
    case Damage::Directory: return "a directory";
    case Damage::LinkToUnreadable: return "a link to an unreadable file";
    case Damage::DanglingLink: return "a link to nothing";
    case Damage::Pipe: return "a named pipe";
  }
  return "?";
}

bool NeedsOrdinaryUser(Damage d) { return d == Damage::Unreadable || d == Damage::LinkToUnreadable; }

// data.dph as the tests start with it, and after the tour's one click on
// Columns up: the tour's change saved.
const Bytes SettingsBefore = Words({5, 5, 4, 2, 1});
const Bytes TourSaved = Words({6, 5, 4, 2, 1});
// The defaults with the tour's change: what a run that could not read
// data.dph saves.
const Bytes DefaultsSaved = Words({8, 6, 4, 1, 0});
const Bytes Untouched = {};

struct Outcome {
  int ExitCode;
  const char* Line1;   // regular expressions for the first two console lines
  const char* Line2;
  IntroShows Intro;
  MenuShows Menu;
  CreditsShows Credits;
  HelpShows Help;
  Bytes SettingsAfter;   // Untouched: data.dph stays exactly as it was
};

struct Case {
  const char* File;
  Damage How;
  Outcome Want;
};

constexpr const char* SignOff = "Thanks for playing Drophaven\\.";
constexpr const char* Maker = "Drophaven is made by the Drophaven developers\\.";

const Outcome Normal{0, SignOff, Maker, IntroShows::Picture, MenuShows::Back1,
                     CreditsShows::Picture, HelpShows::FirstLine, TourSaved};

// A stop at start-up: the report, and data.dph as it was.
Outcome StopAtStart(int number, uint16_t source, const std::string& detail) {
  static std::vector<std::string> kept;   // the outcome keeps pointers
  char head[80];
  std::snprintf(head, sizeof head, "Runtime error %03d at %04X:[0-9A-F]{4}\\.", number, source);
  kept.push_back(head);
  const char* line1 = kept.back().c_str();
  kept.push_back(detail);
  return Outcome{number, line1, kept.back().c_str(), IntroShows::NotReached, MenuShows::NotReached,
                 CreditsShows::NotReached, HelpShows::NotReached, Untouched};
}

Outcome With(Outcome o, IntroShows intro) { o.Intro = intro; return o; }
Outcome With(Outcome o, MenuShows menu) { o.Menu = menu; return o; }
Outcome With(Outcome o, CreditsShows credits) { o.Credits = credits; return o; }
Outcome With(Outcome o, HelpShows help) { o.Help = help; return o; }
Outcome Saving(Outcome o, Bytes settings) { o.SettingsAfter = std::move(settings); return o; }

std::vector<Case> Cases() {
  constexpr uint16_t Picture = 0x0001, Palette = 0x0002, SettingsSource = 0x0003;
  std::vector<Case> cases;
  const Damage every[] = {Damage::Missing,   Damage::Empty,     Damage::OneShort,
                          Damage::OneLong,   Damage::Unreadable, Damage::Directory,
                          Damage::LinkToUnreadable, Damage::DanglingLink, Damage::Pipe};
  auto cannotOpen = [](Damage d) {
    return d == Damage::Missing || d == Damage::Unreadable || d == Damage::Directory ||
           d == Damage::LinkToUnreadable || d == Damage::DanglingLink || d == Damage::Pipe;
  };
  auto reason = [](Damage d) -> std::string {
    if (d == Damage::Directory) return "Is a directory";
    if (d == Damage::Pipe) return "Not a regular file";
    if (d == Damage::Unreadable || d == Damage::LinkToUnreadable) return "Permission denied";
    return "No such file or directory";
  };
  auto tooShort = [](Damage d) { return d == Damage::Empty || d == Damage::OneShort; };

  for (Damage d : every) {
    // The sprite sheet: without it every sprite is see-through, the pointer too.
    Outcome o = Normal;
    if (cannotOpen(d)) o = With(Normal, MenuShows::Back1WithoutSprites);
    if (tooShort(d)) o = StopAtStart(100, Picture, "pictures.dph: shorter than 64000 bytes");
    cases.push_back({"pictures.dph", d, o});

    o = Normal;
    if (cannotOpen(d)) o = With(Normal, IntroShows::Black);
    if (tooShort(d)) o = StopAtStart(100, Picture, "Intro.dph: shorter than 64000 bytes");
    cases.push_back({"Intro.dph", d, o});

    // Without the menu background the intro picture stays behind the menu.
    o = Normal;
    if (cannotOpen(d)) o = With(Normal, MenuShows::IntroPicture);
    if (tooShort(d)) o = StopAtStart(100, Picture, "back1.dph: shorter than 64000 bytes");
    cases.push_back({"back1.dph", d, o});

    // The credits are loaded when shown: a short file stops the run there.
    o = Normal;
    if (cannotOpen(d)) o = With(Normal, CreditsShows::Fill163);
    if (tooShort(d)) {
      o = StopAtStart(100, Picture, "credits.dph: shorter than 64000 bytes");
      o.Intro = IntroShows::Picture;
      o.Menu = MenuShows::Back1;
    }
    cases.push_back({"credits.dph", d, o});

    for (const char* palette : {"palette.dph", "intro.pal", "credits.pal"}) {
      o = Normal;
      if (cannotOpen(d)) o = StopAtStart(103, Palette, std::string(palette) + ": " + reason(d));
      if (tooShort(d)) o = StopAtStart(100, Palette, std::string(palette) + ": shorter than 768 bytes");
      cases.push_back({palette, d, o});
    }

    o = Normal;
    if (d == Damage::Missing) o = With(Normal, HelpShows::NoHelp);
    if (d == Damage::Empty) o = With(Normal, HelpShows::Blank);
    if (d == Damage::Unreadable || d == Damage::Directory || d == Damage::LinkToUnreadable ||
        d == Damage::Pipe)
      o = With(Normal, HelpShows::CannotBeRead);
    if (d == Damage::DanglingLink) o = With(Normal, HelpShows::CannotBeRead);
    cases.push_back({"help.txt", d, o});

    // data.dph: unreadable or damaged gives the defaults; one it cannot
    // replace at the end is refused and stays exactly as it was.
    o = Saving(Normal, DefaultsSaved);
    if (d == Damage::OneLong) o = Normal;
    if (d == Damage::Unreadable || d == Damage::LinkToUnreadable || d == Damage::Directory ||
        d == Damage::Pipe) {
      // Anything but a plain file in its place is refused as access denied,
      // and the second line says what stands there.
      Outcome refused = StopAtStart(5, SettingsSource, "data.dph: " + reason(d));
      o.ExitCode = refused.ExitCode;
      o.Line1 = refused.Line1;
      o.Line2 = refused.Line2;
      o.SettingsAfter = Untouched;
    }
    cases.push_back({"data.dph", d, o});
  }
  return cases;
}

// Intro, menu, settings view with one click on Columns up, credits, back to
// the menu, help, one move of a game, Quit; with a picture of each screen.
std::string Tour() {
  return "dump intro.raw\n"
         "key space\nreads 2\n"
         "dump menu.raw\n" +
         ClickAt(SettingsSpot) + ClickAt(ColumnsUpSpot) + ClickAt(CreditsSpot) +
         "dump credits.raw\ndown\nreads 1\nup\nreads 1\n" + ClickAt(BackSpot) +
         ClickAt(HelpSpot) + "text help.screen\nkey esc\n" + ClickAt(PlaySpot) +
         ClickAt(160, 100) + ClickAt(BackSpot) + ClickAt(QuitSpot);
}

class DamagedFilesTest : public GameDirTest {
 protected:
  // Puts the damage in place; the original bytes of the file are in original.
  void Apply(const std::string& name, Damage how, const Bytes& original) {
    Remove(name);
    switch (how) {
      case Damage::Missing: break;
      case Damage::Empty: Write(name, {}); break;
      case Damage::OneShort: Write(name, Bytes(original.begin(), original.end() - 1)); break;
      case Damage::OneLong: {
        Bytes longer = original;
        longer.push_back(0x55);
        Write(name, longer);
        break;
      }
      case Damage::Unreadable:
        Write(name, original);
        ASSERT_EQ(chmod(PathOf(name).c_str(), 0), 0);
        break;
      case Damage::Directory:
        ASSERT_EQ(mkdir(PathOf(name).c_str(), 0755), 0);
        Write(name + "/keep", {1, 2, 3});
        break;
      case Damage::LinkToUnreadable:
        Write("hidden-" + name, original);
        ASSERT_EQ(chmod(PathOf("hidden-" + name).c_str(), 0), 0);
        ASSERT_EQ(symlink(("hidden-" + name).c_str(), PathOf(name).c_str()), 0);
        break;
      case Damage::DanglingLink:
        ASSERT_EQ(symlink("nowhere", PathOf(name).c_str()), 0);
        break;
      case Damage::Pipe:
        ASSERT_EQ(mkfifo(PathOf(name).c_str(), 0644), 0);
        break;
    }
  }

  // What stands at name without following a link: its kind and bytes.
  std::string Snapshot(const std::string& name) {
    struct stat info;
    if (lstat(PathOf(name).c_str(), &info) != 0) return "absent";
    if (S_ISLNK(info.st_mode)) {
      char target[256] = {};
      readlink(PathOf(name).c_str(), target, sizeof target - 1);
      return std::string("link to ") + target + " holding " + Snapshot(target);
    }
    if (S_ISFIFO(info.st_mode)) return "pipe";
    if (S_ISDIR(info.st_mode)) return std::string("directory") + (Exists(name + "/keep") ? " with keep" : "");
    const Bytes b = Read(name);
    return "file mode " + std::to_string(info.st_mode & 0777) + " of " +
           std::to_string(b.size()) + " bytes, sum " +
           std::to_string(std::accumulate(b.begin(), b.end(), uint64_t{0},
                                          [](uint64_t s, uint8_t v) { return s * 31 + v; }));
  }

  void Check(const Case& c) {
    SCOPED_TRACE(std::string(c.File) + " " + DamageName(c.How));
    Write("data.dph", SettingsBefore);
    const Bytes original = std::string(c.File) == "data.dph" ? SettingsBefore : GameFile(c.File);
    Apply(c.File, c.How, original);
    if (HasFatalFailure()) return;

    std::vector<std::string> names(std::begin(GameFiles), std::end(GameFiles));
    names.push_back("data.dph");
    std::vector<std::string> before;
    for (const std::string& n : names) before.push_back(Snapshot(n));

    const GameRun run = Run(Tour(), NeedsOrdinaryUser(c.How) ? RunAs::OrdinaryUser : RunAs::Owner);
    const Outcome& want = c.Want;
    EXPECT_FALSE(run.SanitizerReport()) << run.Err;
    EXPECT_EQ(run.ExitCode, want.ExitCode) << run.Out << run.Err;
    const std::vector<std::string> lines = run.Lines();
    ASSERT_GE(lines.size(), 2u) << run.Out;
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(want.Line1))) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(want.Line2))) << lines[1];

    CheckIntro(want.Intro);
    CheckMenu(want.Menu);
    CheckCredits(want.Credits);
    CheckHelp(want.Help);

    // Nothing lost: every file but the saved settings and a created help
    // text stands as before.
    for (size_t i = 0; i < names.size(); ++i) {
      const std::string& n = names[i];
      if (n == "data.dph" && !want.SettingsAfter.empty()) continue;
      if (n == "help.txt" && want.Help == HelpShows::NoHelp) continue;
      EXPECT_EQ(Snapshot(n), before[i]) << n << " changed";
    }
    if (!want.SettingsAfter.empty()) {
      EXPECT_EQ(Read("data.dph"), want.SettingsAfter);
      // A plain file; the player's link stays a link, and the file it
      // names is written.
      const bool link = std::string(c.File) == "data.dph" && c.How == Damage::DanglingLink;
      const std::string savedAs = link ? "link to nowhere holding file" : "file";
      EXPECT_EQ(Snapshot("data.dph").rfind(savedAs, 0), 0u) << Snapshot("data.dph");
    }
    if (want.Help == HelpShows::NoHelp) {
      const std::string created = "No help available!\r\n";
      EXPECT_EQ(Read("help.txt"), Bytes(created.begin(), created.end()));
    }
    EXPECT_FALSE(Exists("data.dph.new"));
  }

  void CheckIntro(IntroShows want) {
    const Bytes page = DumpPage("intro.raw");
    switch (want) {
      case IntroShows::NotReached: EXPECT_TRUE(page.empty()); break;
      case IntroShows::Picture: EXPECT_EQ(page, GameFile("Intro.dph")); break;
      case IntroShows::Black: EXPECT_EQ(page, Bytes(64000, 0)); break;
    }
  }

  // A part of the menu away from every button and from the pointer.
  static Bytes MenuPart(const Bytes& page) {
    Bytes part;
    for (int y = 20; y < 120; ++y)
      for (int x = 100; x < 140; ++x) part.push_back(page.size() == 64000 ? page[y * 320 + x] : 0);
    return part;
  }

  void CheckMenu(MenuShows want) {
    const Bytes page = DumpPage("menu.raw");
    switch (want) {
      case MenuShows::NotReached: EXPECT_TRUE(page.empty()); break;
      case MenuShows::Back1:
        ASSERT_FALSE(page.empty());
        EXPECT_EQ(MenuPart(page), MenuPart(GameFile("back1.dph")));
        EXPECT_NE(page, GameFile("back1.dph")) << "no buttons drawn";
        break;
      case MenuShows::IntroPicture:
        ASSERT_FALSE(page.empty());
        EXPECT_EQ(MenuPart(page), MenuPart(GameFile("Intro.dph")));
        break;
      case MenuShows::Back1WithoutSprites: EXPECT_EQ(page, GameFile("back1.dph")); break;
    }
  }

  void CheckCredits(CreditsShows want) {
    const Bytes page = DumpPage("credits.raw");
    switch (want) {
      case CreditsShows::NotReached: EXPECT_TRUE(page.empty()); break;
      case CreditsShows::Picture: EXPECT_EQ(page, GameFile("credits.dph")); break;
      case CreditsShows::Fill163: EXPECT_EQ(page, Bytes(64000, 163)); break;
    }
  }

  void CheckHelp(HelpShows want) {
    auto padded = [](std::string s) {
      s.resize(80, ' ');
      return s;
    };
    if (want == HelpShows::NotReached) {
      EXPECT_FALSE(Exists("help.screen"));
      return;
    }
    EXPECT_EQ(TextRow("help.screen", 25).substr(0, 61), HelpStatusLine);
    const std::string row1 = TextRow("help.screen", 1);
    switch (want) {
      case HelpShows::NotReached: break;
      case HelpShows::FirstLine: {
        const Bytes help = GameFile("help.txt");
        const std::string text(help.begin(), help.end());
        EXPECT_EQ(row1, padded(text.substr(0, std::min(text.find('\r'), size_t{80}))));
        break;
      }
      case HelpShows::NoHelp: EXPECT_EQ(row1, padded("No help available!")); break;
      case HelpShows::CannotBeRead:
        EXPECT_EQ(row1, padded("The help file help.txt cannot be read."));
        break;
      case HelpShows::Blank: EXPECT_EQ(row1, padded("")); break;
    }
  }
};

TEST_F(DamagedFilesTest, EachFileMissingEmptyShortLongADirectoryALinkToNothingOrAPipe) {
  int tried = 0;
  for (const Case& c : Cases()) {
    if (NeedsOrdinaryUser(c.How)) continue;
    Fresh();
    Check(c);
    ++tried;
  }
  EXPECT_EQ(tried, 9 * 7);
}

TEST_F(DamagedFilesTest, EachFileUnreadableOrALinkToAnUnreadableFile) {
  if (const std::string why = WhyNoOrdinaryUserRun(); !why.empty()) GTEST_SKIP() << why;
  int tried = 0;
  for (const Case& c : Cases()) {
    if (!NeedsOrdinaryUser(c.How)) continue;
    Fresh();
    Check(c);
    ++tried;
  }
  EXPECT_EQ(tried, 9 * 2);
}

}  // namespace

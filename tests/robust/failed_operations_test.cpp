// Every file operation the game checks, failed in a whole run: the report
// names the error number, the operation's own place and the file with the
// reason, exactly as players have been sending them in; the run stops there
// and data.dph stays as it was. The failures come from the fault shim.
#include <sys/stat.h>

#include "fault_run.h"
#include "robust_fixture.h"

namespace {

// Runs the game from scripts with one operation made to fail, then compares exit code, output
// lines and the files left behind. The tables hand their rows to Check, which rebuilds the
// directory, applies the row's Setup, launches under the shim if a fault is named, and expects a
// stop. The last two tests have loops of their own, because there the run must survive the fault
// and end with code 0.
const std::string Start = "key space\nreads 1\n";
const std::string LoadAndQuit = Start + ClickAt(QuitSpot);
// The one click on ColumnsUpSpot takes the first settings word from 5 to 6, which gives the game
// something to save; LoadAndQuit leaves the save out.
const std::string ChangeAndQuit =
    Start + ClickAt(SettingsSpot) + ClickAt(ColumnsUpSpot) + ClickAt(BackSpot) + ClickAt(QuitSpot);
const std::string HelpAndQuit = Start + ClickAt(HelpSpot) + "key esc\n" + ClickAt(QuitSpot);

enum class Before { AsBuilt, NoHelp, ShortCreditsPalette, SettingsDirectory, SettingsReadOnly };

struct FailedOperation {
  const char* Fault;   // for the shim; "" for a failure the files make themselves
  Before Setup;
  // Held by reference, so the string must outlive the row, as the constants above do.
  const std::string& Script;
  // Compared whole with the first output line. The three digits from offset 14, just after
  // "Runtime error ", are also the expected exit code: "005" means 5.
  const char* Report;
  const char* Detail;
};

class FailedOperationsTest : public GameDirTest {
 protected:
  // Assertions that are fatal here return from Check, so the rows after a failing one are not run.
  void Check(const std::vector<FailedOperation>& cases) {
    const Bytes settings = Words({5, 5, 4, 2, 1});
    for (const FailedOperation& c : cases) {
      // The report is part of the trace because rows without a fault would otherwise look alike.
      SCOPED_TRACE(std::string(c.Fault) + " / " + c.Report);
      Fresh();
      // Written before the Setup step, since two of the setups replace this file or change its
      // mode.
      Write("data.dph", settings);
      switch (c.Setup) {
        case Before::AsBuilt: break;
        case Before::NoHelp: Remove("help.txt"); break;
        // One byte under the 768 that the report asks for. The size check finds this at 0002:001D,
        // ahead of the read that meets its end at 0002:0025.
        case Before::ShortCreditsPalette: Write("credits.pal", Bytes(767, 9)); break;
        case Before::SettingsDirectory:
          Remove("data.dph");
          ASSERT_EQ(mkdir(PathOf("data.dph").c_str(), 0755), 0);
          break;
        // Mode 0444 keeps the file readable, so the settings still load and the contents can be
        // compared afterwards.
        case Before::SettingsReadOnly: ASSERT_EQ(chmod(PathOf("data.dph").c_str(), 0444), 0); break;
      }
      // An empty fault gives no launcher words, so such a row runs without the shim.
      const GameRun run = Run(c.Script, RunAs::Owner, FaultLauncher(c.Fault));
      const std::string report = c.Report;
      EXPECT_EQ(run.ExitCode, std::stoi(report.substr(14, 3))) << run.Out << run.Err;
      // Fatal, because the next checks index both lines. Exactly two lines also means that nothing
      // is printed after the report.
      ASSERT_EQ(run.Lines().size(), 2u) << run.Out << run.Err;
      EXPECT_EQ(run.Lines()[0], report);
      EXPECT_EQ(run.Lines()[1], c.Detail);
      if (c.Fault[0] != '\0') {
        const std::string fault = c.Fault;
        // Looks for the operation word alone: the shim notes the file's real name, so a pattern
        // such as "help.txt*" would not be found in its output. "open help.txt* EACCES 2" is
        // checked as "drophaven-fault: open".
        EXPECT_NE(run.Err.find("drophaven-fault: " + fault.substr(0, fault.find(' '))),
                  std::string::npos)
            << "the fault never hit: " << run.Err;
      }
      EXPECT_FALSE(run.SanitizerReport()) << run.Err;
      if (c.Setup != Before::SettingsDirectory) {
        EXPECT_EQ(Read("data.dph"), settings);
      }
      // The save writes data.dph.new and then renames it, so a failure at any step between must
      // also clear away the partial file.
      EXPECT_FALSE(Exists("data.dph.new"));
      EXPECT_FALSE(Exists("help.txt.new"));
      if (c.Setup == Before::NoHelp) {
        EXPECT_FALSE(Exists("help.txt")) << "a help file cut short";
      }
    }
  }
};

// EOF makes the shim's read return 0 with no errno, which the game reports as error 100 with the
// size it wanted; EIO becomes 150.
TEST_F(FailedOperationsTest, Pictures) {
  Check({
      {"read back1.dph EIO", Before::AsBuilt, LoadAndQuit, "Runtime error 150 at 0001:0016.",
       "back1.dph: Input/output error"},
      {"read pictures.dph EOF", Before::AsBuilt, LoadAndQuit, "Runtime error 100 at 0001:0018.",
       "pictures.dph: shorter than 64000 bytes"},
      {"close Intro.dph EIO", Before::AsBuilt, LoadAndQuit, "Runtime error 150 at 0001:001B.",
       "Intro.dph: Input/output error"},
  });
}

// The place belongs to the operation and not to the file: opening palette.dph and opening
// intro.pal both report 0002:0015.
TEST_F(FailedOperationsTest, Palettes) {
  Check({
      {"open palette.dph ENOENT", Before::AsBuilt, LoadAndQuit, "Runtime error 103 at 0002:0015.",
       "palette.dph: No such file or directory"},
      {"open intro.pal EMFILE", Before::AsBuilt, LoadAndQuit, "Runtime error 103 at 0002:0015.",
       "intro.pal: Too many open files"},
      // The first fstat belongs to the open.
      {"fstat credits.pal EIO 2", Before::AsBuilt, LoadAndQuit, "Runtime error 150 at 0002:0019.",
       "credits.pal: Input/output error"},
      {"", Before::ShortCreditsPalette, LoadAndQuit, "Runtime error 100 at 0002:001D.",
       "credits.pal: shorter than 768 bytes"},
      {"lseek palette.dph EIO", Before::AsBuilt, LoadAndQuit, "Runtime error 150 at 0002:0020.",
       "palette.dph: Input/output error"},
      {"read intro.pal EIO", Before::AsBuilt, LoadAndQuit, "Runtime error 150 at 0002:0023.",
       "intro.pal: Input/output error"},
      {"read credits.pal EOF", Before::AsBuilt, LoadAndQuit, "Runtime error 100 at 0002:0025.",
       "credits.pal: shorter than 768 bytes"},
      {"close palette.dph EIO", Before::AsBuilt, LoadAndQuit, "Runtime error 150 at 0002:002A.",
       "palette.dph: Input/output error"},
  });
}

// A failed open has no row here because it does not stop the run; the last test covers it.
TEST_F(FailedOperationsTest, LoadingTheSettings) {
  Check({
      {"read data.dph EIO", Before::AsBuilt, LoadAndQuit, "Runtime error 150 at 0003:003F.",
       "data.dph: Input/output error"},
      {"close data.dph EIO", Before::AsBuilt, LoadAndQuit, "Runtime error 150 at 0003:0042.",
       "data.dph: Input/output error"},
  });
}

// The rows follow the save in order, from looking at the old file to the rename. Full disk and
// quota give 101, refusals give 005, EIO gives 150. The old contents survive because data.dph is
// replaced by the final rename.
TEST_F(FailedOperationsTest, SavingTheSettings) {
  Check({
      {"", Before::SettingsDirectory, ChangeAndQuit, "Runtime error 005 at 0003:0056.",
       "data.dph: Is a directory"},
      {"", Before::SettingsReadOnly, ChangeAndQuit, "Runtime error 005 at 0003:005A.",
       "data.dph: Permission denied"},
      {"stat data.dph EIO", Before::AsBuilt, ChangeAndQuit, "Runtime error 150 at 0003:005D.",
       "data.dph: Input/output error"},
      {"open data.dph.new ENOSPC", Before::AsBuilt, ChangeAndQuit,
       "Runtime error 101 at 0003:006A.", "data.dph.new: No space left on device"},
      {"open data.dph.new EROFS", Before::AsBuilt, ChangeAndQuit,
       "Runtime error 005 at 0003:006A.", "data.dph.new: Read-only file system"},
      {"fchmod data.dph.new EPERM", Before::AsBuilt, ChangeAndQuit,
       "Runtime error 005 at 0003:006B.", "data.dph.new: Operation not permitted"},
      {"write data.dph.new ENOSPC", Before::AsBuilt, ChangeAndQuit,
       "Runtime error 101 at 0003:006E.", "data.dph.new: No space left on device"},
      {"write data.dph.new EDQUOT", Before::AsBuilt, ChangeAndQuit,
       "Runtime error 101 at 0003:006E.", "data.dph.new: Disk quota exceeded"},
      {"fsync data.dph.new EIO", Before::AsBuilt, ChangeAndQuit,
       "Runtime error 150 at 0003:006F.", "data.dph.new: Input/output error"},
      {"close data.dph.new EIO", Before::AsBuilt, ChangeAndQuit,
       "Runtime error 150 at 0003:0070.", "data.dph.new: Input/output error"},
      {"rename data.dph EIO", Before::AsBuilt, ChangeAndQuit, "Runtime error 150 at 0003:0071.",
       "data.dph: Input/output error"},
  });
}

// The NoHelp rows make the game create the file, and their "*" also matches a temporary name such
// as help.txt.new, though the report still says help.txt. The AsBuilt rows read the existing one.
TEST_F(FailedOperationsTest, TheHelpText) {
  Check({
      {"read help.txt EIO", Before::AsBuilt, HelpAndQuit, "Runtime error 150 at 0004:002C.",
       "help.txt: Input/output error"},
      // The first open is the one that finds no help text.
      {"open help.txt* EACCES 2", Before::NoHelp, HelpAndQuit, "Runtime error 005 at 0004:0048.",
       "help.txt: Permission denied"},
      {"write help.txt* ENOSPC", Before::NoHelp, HelpAndQuit, "Runtime error 101 at 0004:004D.",
       "help.txt: No space left on device"},
      {"fsync help.txt* EIO", Before::NoHelp, HelpAndQuit, "Runtime error 150 at 0004:0076.",
       "help.txt: Input/output error"},
      {"close help.txt* EIO 1", Before::NoHelp, HelpAndQuit, "Runtime error 150 at 0004:004F.",
       "help.txt: Input/output error"},
      // The whole new file is given its name last; the creation's place.
      {"link help.txt* EIO", Before::NoHelp, HelpAndQuit, "Runtime error 150 at 0004:0048.",
       "help.txt: Input/output error"},
      // Going back to the top asks whether the file changed (the first
      // fstat belongs to the open); only a changed file is read again.
      {"fstat help.txt EIO 2", Before::AsBuilt, HelpAndQuit, "Runtime error 150 at 0004:0054.",
       "help.txt: Input/output error"},
      {"close help.txt EIO", Before::AsBuilt, HelpAndQuit, "Runtime error 150 at 0004:0075.",
       "help.txt: Input/output error"},
  });
}

// Where files cannot be linked or locked, the help text and the settings
// are written all the same.
TEST_F(FailedOperationsTest, FileSystemsWithoutLinksOrLocksStillGetTheFiles) {
  // One run both creates help.txt and saves a changed setting. ChangeAndQuit brings its own copy
  // of Start, so those two lines are played twice.
  const std::string help = Start + ClickAt(HelpSpot) + "text help.screen\nkey esc\n" + ChangeAndQuit;
  // The error decides the outcome: link failing with EPERM is survived here, while EIO in the
  // table above stops the run.
  for (const char* fault : {"link help.txt* EPERM", "flock help.txt* ENOLCK", "flock data.dph* ENOLCK"}) {
    SCOPED_TRACE(fault);
    Fresh();
    Remove("help.txt");
    Write("data.dph", Words({5, 5, 4, 2, 1}));
    const GameRun run = Run(help, RunAs::Owner, FaultLauncher(fault));
    EXPECT_EQ(run.ExitCode, 0) << run.Out << run.Err;
    // Without this check, a fault that missed its file would pass as a survived one.
    EXPECT_NE(run.Err.find("drophaven-fault: "), std::string::npos) << run.Err;
    std::string row = "No help available!";
    // The captured row is compared at its full width of 80 columns, so the text is padded with
    // spaces.
    row.resize(80, ' ');
    EXPECT_EQ(TextRow("help.screen", 1), row);
    const std::string created = "No help available!\r\n";
    EXPECT_EQ(Read("help.txt"), Bytes(created.begin(), created.end()));
    EXPECT_EQ(Read("data.dph"), Words({6, 5, 4, 2, 1}));
    EXPECT_FALSE(Exists("help.txt.new"));
    EXPECT_FALSE(Exists("data.dph.new"));
  }
}

// A passing failure to open data.dph at the start: the game plays on the
// defaults, and its end leaves the player's file as it was, unless a
// setting was changed (that is saved as usual). An interrupted open is
// simply tried again.
TEST_F(FailedOperationsTest, APassingFailureToOpenTheSettingsLosesNothing) {
  const Bytes players = Words({5, 5, 4, 2, 1});
  // The flag says whether the game should open the file again and so still get the player's
  // values.
  const std::pair<const char*, bool> errors[] = {
      {"EIO", false}, {"EMFILE", false}, {"ENOMEM", false}, {"EACCES", false}, {"EINTR", true}};
  for (const auto& [error, triedAgain] : errors) {
    for (bool change : {false, true}) {
      SCOPED_TRACE(std::string(error) + (change ? ", a setting changed" : ", nothing changed"));
      Fresh();
      Write("data.dph", players);
      // The trailing 1 fails the first open alone, so a second try succeeds. The name has no "*",
      // which leaves the open of data.dph.new during a save untouched.
      const GameRun run = Run(change ? ChangeAndQuit : LoadAndQuit, RunAs::Owner,
                              FaultLauncher(std::string("open data.dph ") + error + " 1"));
      EXPECT_EQ(run.ExitCode, 0) << run.Out << run.Err;
      ASSERT_FALSE(run.Lines().empty()) << run.Err;
      EXPECT_EQ(run.Lines()[0], SignOffLine);
      EXPECT_NE(run.Err.find("drophaven-fault: open data.dph"), std::string::npos) << run.Err;
      // After a retry the click turns the player's 5 into 6 and keeps 5, 4, 2, 1. Otherwise the
      // change is made to the defaults, giving 8, 6, 4, 1, 0, and that replaces the player's file.
      const Bytes want = !change ? players : triedAgain ? Words({6, 5, 4, 2, 1}) : Words({8, 6, 4, 1, 0});
      EXPECT_EQ(Read("data.dph"), want);
      EXPECT_FALSE(Exists("data.dph.new"));
    }
  }
}

}  // namespace

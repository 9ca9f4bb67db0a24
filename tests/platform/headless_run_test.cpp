// Whole runs of the probe program through the runner's main.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "headless_test_support.h"
#include "png_decode.h"

namespace {

// What a run leaves behind; Dir still holds the files that the script had written.
struct ProbeRun {
  int ExitCode;
  std::string Out, Err, Dir;
};

// Runs the probe in a fresh folder with the script as its file (or, with
// viaStdin, on its standard input).
ProbeRun RunProbe(const std::string& script, bool viaStdin = false) {
  // -1 stays if the shell does not exit normally, and matches no code expected below.
  ProbeRun run{-1, "", "", FreshFolder()};
  // The unnamed stream closes at the end of this statement, so the script is complete on disk
  // before the probe starts.
  std::ofstream(run.Dir + "script.txt", std::ios::binary) << script;
  // The cd makes relative names such as a.png land in the fresh folder. It also means that
  // HEADLESS_PROBE has to be an absolute path.
  const std::string command = "cd '" + run.Dir + "' && '" HEADLESS_PROBE "' " +
                              (viaStdin ? "< script.txt" : "script.txt") + " >out.txt 2>err.txt";
  // system() answers a wait status, from which the exit code must be extracted.
  const int status = std::system(command.c_str());
  if (WIFEXITED(status)) run.ExitCode = WEXITSTATUS(status);
  run.Out = ReadWhole(run.Dir + "out.txt");
  run.Err = ReadWhole(run.Dir + "err.txt");
  return run;
}

TEST(HeadlessRun, TheScreenshotShowsTheFrameThatUsedTheReading) {
  // The first reading takes everything up to "reads 1". Frame 0 is drawn, then the queued g
  // switches to graphics mode, and the request for frame 1 writes the picture before the script
  // runs out.
  const ProbeRun run = RunProbe("key \"g\"\nmouse 100 50\ndown\nreads 1\nscreen a.png\n");
  EXPECT_EQ(run.Out, "start mouse=1\nframe 0: 100 50 1\nkey 103\n");
  EXPECT_EQ(run.Err, "headless: script ended\n");
  EXPECT_EQ(run.ExitCode, 124);
  DecodedPng png;
  ASSERT_TRUE(DecodePng(run.Dir + "a.png", png));
  // Text mode would give 640, so this also shows that the g was obeyed.
  ASSERT_EQ(png.Width, 320);
  // Frame 0 filled colour 1, register 1 = (1, 0, 62), and put 255 at the pointer.
  EXPECT_EQ(png.At(0, 0)[0], 1 * 255 / 63);
  EXPECT_EQ(png.At(0, 0)[2], 62 * 255 / 63);
  // Register 255 is (63, 63, 0), so the pointer's pixel has full red and green.
  EXPECT_EQ(png.At(100, 50)[0], 63 * 255 / 63);
  EXPECT_EQ(png.At(100, 50)[1], 63 * 255 / 63);
}

TEST(HeadlessRun, ReadsCountFramesAtThePresentState) {
  const ProbeRun run = RunProbe("mouse 1 2\nreads 3\nmouse 4 5\ndown\nreads 1\nup\nreads 1\n");
  // "reads 3" serves frames 0 to 2 from one state; the request for frame 3 then takes "mouse 4 5"
  // and "down" together.
  EXPECT_EQ(run.Out,
            "start mouse=1\nframe 0: 1 2 0\nframe 1: 1 2 0\nframe 2: 1 2 0\nframe 3: 4 5 1\n"
            "frame 4: 4 5 0\n");
  EXPECT_EQ(run.ExitCode, 124);
}

TEST(HeadlessRun, TheScriptCanComeFromStandardInput) {
  const ProbeRun run = RunProbe("reads 2\n", true);
  // Without a mouse command the pointer starts at (0, 0) with no button held.
  EXPECT_EQ(run.Out, "start mouse=1\nframe 0: 0 0 0\nframe 1: 0 0 0\n");
  EXPECT_EQ(run.ExitCode, 124);
}

TEST(HeadlessRun, ABadScriptIsRefusedBeforeTheProgramStarts) {
  const struct {
    const char* Script;
    const char* Err;
  } cases[] = {
      {"reads 1\n\njump\n", "headless: bad script: line 3: unknown command \"jump\"\n"},
      {"key 300", "headless: bad script: line 1: key code 300 above 255\n"},
      {"key \"oops\nreads 1", "headless: bad script: line 1: unterminated string\n"},
      {"reads 1\nnomouse", "headless: bad script: line 2: nomouse after another command\n"},
      {"mouse 1\n", "headless: bad script: line 1: \"mouse\" takes 2 arguments\n"},
      {"reads many\n", "headless: bad script: line 1: bad number \"many\"\n"},
  };
  for (const auto& c : cases) {
    const ProbeRun run = RunProbe(c.Script);
    EXPECT_EQ(run.ExitCode, 2) << c.Script;
    // Even a script with a good first line prints nothing, because all of it is checked before the
    // probe starts.
    EXPECT_EQ(run.Out, "") << c.Script;
    EXPECT_EQ(run.Err, c.Err) << c.Script;
  }
}

TEST(HeadlessRun, AMissingScriptFileIsRefused) {
  const int status = std::system("'" HEADLESS_PROBE "' /nonexistent-folder/s.txt >/dev/null 2>&1");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

TEST(HeadlessRun, AnUnwritableFileEndsTheRunNamingLineAndFile) {
  // The script is well formed, so frame 0 still runs; the missing folder is noticed only when the
  // command is carried out.
  const ProbeRun run = RunProbe("reads 1\nscreen nofolder/a.png\nreads 1\n");
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_EQ(run.Out, "start mouse=1\nframe 0: 0 0 0\n");
  EXPECT_EQ(run.Err, "headless: bad script: line 2: cannot write nofolder/a.png\n");
}

TEST(HeadlessRun, AScreenThatCannotBeWrittenInFullEndsTheRun) {
  const ProbeRun run = RunProbe("reads 1\nscreen /dev/full\nreads 1\n");
  // A run that ignored the failed write would go on to the last "reads 1" and end with 124.
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_EQ(run.Err, "headless: bad script: line 2: cannot write /dev/full\n");
}

// A source that never ends is refused once it passes any script's size,
// instead of taking the machine's memory.
TEST(HeadlessRun, AScriptWithoutEndIsRefused) {
  const std::string dir = FreshFolder();
  const int status = std::system(("'" HEADLESS_PROBE "' /dev/zero >'" + dir + "out.txt' 2>'" + dir +
                                  "err.txt'").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(ReadWhole(dir + "err.txt"), "headless: bad script: /dev/zero is larger than 64 MiB\n");
  EXPECT_EQ(ReadWhole(dir + "out.txt"), "");
}

TEST(HeadlessRun, NoMouseMeansTheProgramFindsNoDriver) {
  // The probe gives up with its own code 1 before it asks for a reading, so "reads 1" is never
  // taken.
  const ProbeRun run = RunProbe("nomouse\nreads 1\n");
  EXPECT_EQ(run.Out, "start mouse=0\nno mouse\n");
  EXPECT_EQ(run.ExitCode, 1);
}

TEST(HeadlessRun, TheProgramsRangesAndMovesApply) {
  // 'R' sets 0..319 x 0..199, 'm' moves to (10, 20), 'r' resets the driver.
  const ProbeRun run = RunProbe(
      "mouse 500 300\nreads 1\nkey \"R\"\nreads 1\nkey \"m\"\nreads 1\nreads 1\nkey \"r\"\nreads 1\nreads 1\n"
      "mouse 5 6\nreads 1\n");
  // A key is read after its frame's reading is printed, so its effect shows one frame later: R in
  // frame 1 cuts x from 500 to 319 in frame 2. The y of 300 is 199 from the start through the
  // driver's own range. The placed (10, 20) lasts two frames, and "mouse 5 6" replaces the centre
  // left by the reset.
  EXPECT_EQ(run.Out,
            "start mouse=1\n"
            "frame 0: 500 199 0\n"
            "frame 1: 500 199 0\nkey 82\n"
            "frame 2: 319 199 0\nkey 109\n"
            "frame 3: 10 20 0\n"
            "frame 4: 10 20 0\nkey 114\n"
            "frame 5: 320 100 0\n"
            "frame 6: 5 6 0\n");
}

TEST(HeadlessRun, KeyNamesAndStringsArriveInOrder) {
  const ProbeRun run = RunProbe("key esc enter space backspace tab up down left right\n"
                           "key pgup pgdn home end \"Az\" 200\nreads 1\n");
  std::string expected = "start mouse=1\nframe 0: 0 0 0\n";
  // Esc to tab give one code each, while the arrows and the four keys after them give 0 and then a
  // second code, so up arrives as 0, 72. "Az" adds 65 and 122.
  for (int code : {27, 13, 32, 8, 9, 0, 72, 0, 80, 0, 75, 0, 77, 0, 73, 0, 81, 0, 71, 0, 79, 65, 122, 200})
    expected += "key " + std::to_string(code) + "\n";
  EXPECT_EQ(run.Out, expected);
}

TEST(HeadlessRun, AKeyReadTakesCommandsUntilAKeyArrives) {
  // The waiting loop ('k') reads keys until '.'; the screenshot between two
  // keys is taken while it waits, the reads granted then serve later frames.
  const ProbeRun run = RunProbe("key \"k\"\nreads 1\nkey 65\nreads 2\ndump d.bin\nkey 46\n");
  EXPECT_EQ(run.Out,
            "start mouse=1\nframe 0: 0 0 0\nkey 107\ngot 65\ngot 46\nframe 1: 0 0 0\n"
            "frame 2: 0 0 0\n");
  EXPECT_EQ(run.ExitCode, 124);
  EXPECT_EQ(ReadWhole(run.Dir + "d.bin").size(), 64768u);
}

TEST(HeadlessRun, DumpAndTextFilesHoldWhatTheProgramWrote) {
  const ProbeRun run = RunProbe("reads 1\ndump d.bin\nkey \"tw\"\nreads 1\ntext t.txt\nreads 1\n");
  EXPECT_EQ(run.Out, "start mouse=1\nframe 0: 0 0 0\nframe 1: 0 0 0\nkey 116\nkey 119\nwritten\nframe 2: 0 0 0\n");
  const std::string dump = ReadWhole(run.Dir + "d.bin");
  ASSERT_EQ(dump.size(), 64768u);
  EXPECT_EQ(static_cast<uint8_t>(dump[1]), 1);     // frame 0's colour
  EXPECT_EQ(static_cast<uint8_t>(dump[0]), 255);   // the pointer at (0, 0)
  // The first component of register 70, which is 6.
  EXPECT_EQ(dump[64000 + 3 * 70], 70 % 64);
  const std::string text = ReadWhole(run.Dir + "t.txt");
  ASSERT_EQ(text.size(), 25u * 81 + 25u * 161);
  // The probe writes "Hi" without a line end, so "written" follows it in the same row: 9
  // characters and 71 blanks.
  EXPECT_EQ(text.substr(0, 81), "Hiwritten" + std::string(71, ' ') + "\n");
  std::string attributes;
  for (int i = 0; i < 80; ++i) attributes += "07";
  EXPECT_EQ(text.substr(25 * 81, 161), attributes + "\n");
}

TEST(HeadlessRun, CloseWithoutAHandlerEndsWithZero) {
  const ProbeRun run = RunProbe("reads 1\nclose\nreads 1\n");
  EXPECT_EQ(run.Out, "start mouse=1\nframe 0: 0 0 0\n");
  // A closed window is a normal end, so the "script ended" message must not appear.
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.ExitCode, 0);
}

TEST(HeadlessRun, CloseCallsTheProgramsHandler) {
  // Key c registers the handler during frame 0; the next request meets "close", and the handler
  // prints its line and ends with 9.
  const ProbeRun run = RunProbe("key \"c\"\nreads 1\nclose\nreads 1\n");
  EXPECT_EQ(run.Out, "start mouse=1\nframe 0: 0 0 0\nkey 99\nclosing\n");
  EXPECT_EQ(run.ExitCode, 9);
}

TEST(HeadlessRun, TheBreakKeyEndsTheRunAtTheNextKeyRead) {
  // 'i' raises SIGINT as Ctrl+C in the terminal would; the 'w' after it is never read.
  const ProbeRun run = RunProbe("key \"iw\"\nreads 5\n");
  EXPECT_EQ(run.Out, "start mouse=1\nframe 0: 0 0 0\nkey 105\n^C\n");
  EXPECT_EQ(run.ExitCode, 255);
}

TEST(HeadlessRun, TheProgramsOwnExitCodeIsTheRunners) {
  const ProbeRun run = RunProbe("key \"q\"\nreads 1\n");
  // A script that merely ran out would give 124.
  EXPECT_EQ(run.ExitCode, 3);
}

}  // namespace

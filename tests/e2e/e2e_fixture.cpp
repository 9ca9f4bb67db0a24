/*
 * Runs the headless game on text scripts in a scratch directory and reads back what it left there.
 * SetUp fills the directory with fresh game files, and a test then writes settings or other files
 * and joins the script pieces built at the end into one string for Run. Run starts the program as
 * a child process and returns its exit code and streams. Screen dumps stay behind as files, to be
 * loaded and compared with the game's own picture sheet. When a second runner is configured, Run
 * also plays the script there and compares the results.
 */
#include "e2e_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "generated/game_files.h"
#include "test_bytes.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so the readers built on this cannot tell
// a missing file from an empty one; Exists can.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Loaded at the first call and kept for the rest of the process, since the pixel comparisons ask
// for it again and again.
const std::vector<uint8_t>& Sheet() {
  static const std::vector<uint8_t> sheet = E2e::GameFile("pictures.dph");
  return sheet;
}

}  // namespace

// Gives a sprite's place on the 320-pixel-wide sheet. Neighbours may overlap: sprite 20 covers
// rows 0 to 14 and sprite 21 begins at row 14. An unknown number gives a zero width, which
// SpriteAt takes as no match.
Rect SpriteRect(int sprite) {
  switch (sprite) {
    case 1: return {0, 0, 20, 20};
    case 2: return {20, 0, 20, 20};
    case 3: return {40, 0, 20, 20};
    case 4: return {60, 0, 20, 20};
    case 5: return {0, 20, 20, 22};
    case 6: return {20, 20, 20, 20};
    case 7: return {40, 20, 20, 20};
    case 8: return {21, 40, 20, 20};
    case 9: return {41, 40, 20, 20};
    case 10: return {0, 43, 8, 8};
    case 11: return {11, 43, 8, 8};
    case 12: return {0, 54, 8, 8};
    case 13: return {11, 54, 8, 8};
    case 14: return {0, 65, 60, 20};
    case 15: return {0, 85, 60, 20};
    case 16: return {0, 105, 80, 25};
    case 17: return {0, 131, 80, 25};
    case 18: return {0, 157, 60, 20};
    case 19: return {0, 177, 60, 20};
    case 20: return {80, 0, 80, 15};
    case 21: return {80, 14, 80, 15};
    case 22: return {80, 28, 80, 12};
    case 23: return {80, 40, 120, 20};
    case 24: return {80, 60, 120, 22};
    case 25: return {80, 83, 80, 13};
    case 26: return {80, 96, 125, 13};
    case 27: return {80, 109, 120, 14};
    case 28: return {80, 135, 155, 12};
    case 29: return {80, 147, 155, 12};
    case 30: return {80, 158, 150, 12};
    case 31: return {80, 170, 150, 12};
    default:
      // The digits 0 to 9 stand in one row, 10 pixels apart, with one extra pixel before the 6:
      // sprite 105 starts at x 130, sprite 106 at 141 and sprite 107 at 151.
      if (sprite >= 100 && sprite <= 109) {
        int d = sprite - 100;
        return {d <= 5 ? 80 + 10 * d : 141 + 10 * (d - 6), 123, 10, 12};
      }
      return {0, 0, 0, 0};
  }
}

std::vector<uint8_t> E2e::GameFile(const std::string& name) {
  std::string text = Slurp(std::string(DROPHAVEN_GAME_DIR) + "/" + name);
  return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<uint8_t> E2e::PaletteFile(const std::string& name) {
  std::vector<uint8_t> file = GameFile(name);
  // The palette is the last 768 bytes, three for each of 256 colours, so the file must have at
  // least that many. The shift turns 8-bit levels into 6-bit ones: 255 becomes 63.
  std::vector<uint8_t> palette(file.end() - 768, file.end());
  for (auto& b : palette) b = static_cast<uint8_t>(b >> 2);
  return palette;
}

void E2e::SetUp() {
  char pattern[] = "/tmp/drophaven-e2e-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  Dir = pattern;
  for (const char* name : GameFiles)
    fs::copy_file(fs::path(DROPHAVEN_GAME_DIR) / name, fs::path(Dir) / name);
}

void E2e::TearDown() {
  std::error_code ignored;
  // A test may have taken permissions away; give them back so removal works.
  for (const auto& entry : fs::recursive_directory_iterator(Dir, ignored))
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(Dir, ignored);
}

namespace {

// A run that takes longer than this never ends: it is stopped (SIGALRM,
// which outlives the exec) and the test gives up on it.
constexpr unsigned RunDeadlineSeconds = 60;

// Runs the program (its words) in dir with the script, its streams in
// stdout.txt and stderr.txt there; gives the exit code (128 + the signal
// that ended it), after a failure when the run had to be stopped.
int RunIn(const std::string& dir, const std::vector<std::string>& program,
          const std::string& script) {
  pid_t pid = fork();
  if (pid == 0) {
    alarm(RunDeadlineSeconds);
    if (chdir(dir.c_str()) != 0) _exit(126);
    int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> words;
    for (const std::string& word : program) words.push_back(const_cast<char*>(word.c_str()));
    // The name is relative, so it is found in dir because of the chdir above.
    words.push_back(const_cast<char*>("script.txt"));
    words.push_back(nullptr);
    // execv returns only when it fails. _exit then leaves the forked copy of the test program
    // without running its exit handlers; 127 marks this failure, 126 the failed chdir.
    execv(words[0], words.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // FAIL returns from the function it stands in and so needs one that returns void, hence the
  // lambda. The fatal failure it records is what makes later calls of Run return at once.
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
    [&] {
      FAIL() << program.back() << " did not end within " << RunDeadlineSeconds
             << " s and was stopped; the script:\n" << script;
    }();
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Every file a run left in dir, by name.
std::map<std::string, std::string> FilesIn(const std::string& dir) {
  // Keys are paths relative to dir, so the files of two directories can be matched by name.
  std::map<std::string, std::string> files;
  std::error_code ignored;
  for (const auto& entry : fs::recursive_directory_iterator(dir, ignored))
    if (entry.is_regular_file(ignored))
      files[fs::relative(entry.path(), dir, ignored).string()] = Slurp(entry.path().string());
  return files;
}

// DROPHAVEN_E2E_OTHER_RUNNER: another build's runner (say a script that runs
// the Windows build's drophaven-headless.exe under Wine). Every script then
// runs on it too, in a copy of the scratch directory as it was, and both runs
// must leave the same files, streams and exit code, byte for byte.
std::vector<std::string> OtherRunner() {
  const char* value = std::getenv("DROPHAVEN_E2E_OTHER_RUNNER");
  if (value == nullptr || value[0] == '\0') return {};
  // The whole value becomes a single program path: it is not split at spaces, and execv does not
  // search PATH for it.
  return {value};
}

}  // namespace

RunResult E2e::Run(const std::string& script) {
  // After a run that never ended the test has given up: no more runs.
  if (HasFatalFailure()) return RunResult{};
  WriteText("script.txt", script);
  const std::vector<std::string> other = OtherRunner();
  const std::string otherDir = Dir + "-other";
  // The copy must be made after the script is written and before the first run, so that both
  // runners start from the same files. Leftovers are removed first because this copy does not
  // overwrite existing files.
  if (!other.empty()) {
    std::error_code ignored;
    fs::remove_all(otherDir, ignored);
    fs::copy(Dir, otherDir, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  }
  RunResult result;
  result.ExitCode = RunIn(Dir, {DROPHAVEN_HEADLESS}, script);
  result.Out = Slurp(PathOf("stdout.txt"));
  result.Err = Slurp(PathOf("stderr.txt"));
  if (!other.empty()) {
    const int otherCode = RunIn(otherDir, other, script);
    EXPECT_EQ(otherCode, result.ExitCode) << other.back() << " on:\n" << script;
    // The captured streams are files in these directories too, so this comparison covers them.
    const auto files = FilesIn(Dir), otherFiles = FilesIn(otherDir);
    for (const auto& [name, bytes] : files) {
      auto found = otherFiles.find(name);
      if (found == otherFiles.end())
        ADD_FAILURE() << other.back() << " left no " << name << " after:\n" << script;
      else
        EXPECT_TRUE(found->second == bytes) << name << " differs after:\n" << script;
    }
    for (const auto& entry : otherFiles)
      EXPECT_TRUE(files.count(entry.first) == 1) << other.back() << " also left " << entry.first;
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(otherDir, ignored))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(otherDir, ignored);
  }
  return result;
}

std::string E2e::PathOf(const std::string& name) const { return Dir + "/" + name; }
bool E2e::Exists(const std::string& name) const { return fs::exists(PathOf(name)); }
void E2e::Remove(const std::string& name) const { fs::remove_all(PathOf(name)); }

std::vector<uint8_t> E2e::ReadBytes(const std::string& name) const {
  std::string text = Slurp(PathOf(name));
  return std::vector<uint8_t>(text.begin(), text.end());
}

void E2e::WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) const {
  std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void E2e::WriteText(const std::string& name, const std::string& text) const {
  std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
  out << text;
}

// The values are not checked here, so a test can also store settings that are out of range.
void E2e::WriteSettings(int columns, int rows, int winLength, int level,
                        int computerStarts) const {
  WriteBytes("data.dph", Words({columns, rows, winLength, level, computerStarts}));
}

std::vector<int> E2e::ReadSettings() const {
  return WordsOf(ReadBytes("data.dph"));
}

Dump E2e::ReadDump(const std::string& name) const { return Dump{ReadBytes(name)}; }

TextScreen E2e::ReadTextScreen(const std::string& name) const {
  // Fixed-size records: a cell may hold any byte, a line feed included.
  TextScreen screen;
  std::string text = Slurp(PathOf(name));
  // 25 text rows of 80 characters and 25 attribute rows of 160 hex digits, each with one closing
  // byte, make 6050 bytes. For any other size the screen comes back without rows.
  if (text.size() != 25 * 81 + 25 * 161) return screen;
  for (int i = 0; i < 25; i++) screen.Rows.push_back(text.substr(i * 81, 80));
  for (int i = 0; i < 25; i++) {
    std::vector<uint8_t> attrs;
    for (int j = 0; j < 80; j++)
      attrs.push_back(static_cast<uint8_t>(
          std::stoi(text.substr(25 * 81 + i * 161 + 2 * j, 2), nullptr, 16)));
    screen.Attrs.push_back(attrs);
  }
  return screen;
}

// Compares the sprite's nonzero sheet pixels with the dump at x, y. Zero pixels are transparent
// and skipped, as are those off the 320 x 200 screen.
bool E2e::SpriteAt(const Dump& dump, int sprite, int x, int y, int pointerX, int pointerY) {
  const Rect r = SpriteRect(sprite);
  const std::vector<uint8_t>& sheet = Sheet();
  if (!dump.Valid() || sheet.size() < 64000 || r.W == 0) return false;
  int compared = 0;
  for (int row = 0; row < r.H; row++)
    for (int col = 0; col < r.W; col++) {
      uint8_t p = sheet[(r.Y + row) * 320 + r.X + col];
      int tx = x + col, ty = y + row;
      if (p == 0 || tx < 0 || tx > 319 || ty < 0 || ty > 199) continue;
      // Leaves out the area the pointer may cover: for a pointer at 100, 50 that is columns 99 to
      // 118 and rows 48 to 69.
      if (tx >= pointerX - 1 && tx < pointerX + 19 && ty >= pointerY - 2 && ty < pointerY + 20)
        continue;
      if (dump.Pixel(tx, ty) != p) return false;
      compared++;
    }
  // A sprite wholly hidden or off the screen has nothing to compare and counts as not found.
  return compared > 0;
}

namespace {
int Ink(int sprite) {
  const Rect r = SpriteRect(sprite);
  const std::vector<uint8_t>& sheet = Sheet();
  int ink = 0;
  for (int row = 0; row < r.H; row++)
    for (int col = 0; col < r.W; col++) ink += sheet[(r.Y + row) * 320 + r.X + col] != 0;
  return ink;
}
}  // namespace

// Several sprites can match at one place, because zero pixels are not compared and one shape may
// lie within another. The one with the most nonzero pixels wins, the lower number on a tie; 0
// means none.
int E2e::WhichSprite(const Dump& dump, int first, int last, int x, int y) {
  int best = 0;
  for (int s = first; s <= last; s++)
    if (SpriteAt(dump, s, x, y) && (best == 0 || Ink(s) > Ink(best))) best = s;
  return best;
}

int E2e::DigitAt(const Dump& dump, int x, int y) {
  int s = WhichSprite(dump, 100, 109, x, y);
  return s == 0 ? -1 : s - 100;
}

// x is the left edge of the last digit. Reading goes left in steps of 10 until no digit matches:
// 305 is built as 5, then 0 x 10, then 3 x 100. Without a digit at x the result is -1.
int E2e::NumberAt(const Dump& dump, int x, int y) {
  int value = -1, scale = 1;
  for (int d; (d = DigitAt(dump, x, y)) >= 0; x -= 10, scale *= 10)
    value = (value < 0 ? 0 : value) + d * scale;
  return value;
}

// Unlike MoveTo, this writes no "up", so a button pressed earlier in the script is not let go.
std::string DragTo(Point p) {
  return "mouse " + std::to_string(p.X) + " " + std::to_string(p.Y) + "\nreads 1\n";
}

std::string IntroByKey() { return "key space\nreads 1\n"; }

std::string MoveTo(Point p) {
  return "mouse " + std::to_string(p.X) + " " + std::to_string(p.Y) + "\nup\nreads 1\n";
}

std::string Press(Point p) {
  return "mouse " + std::to_string(p.X) + " " + std::to_string(p.Y) + "\ndown\nreads 1\n";
}

std::string Release() { return "up\nreads 1\n"; }

// Press and release are each followed by their own "reads 1", so they stay two separate steps.
std::string Click(Point p) { return Press(p) + Release(); }

// The program runs in the scratch directory, so ReadDump can take the same relative name
// afterwards.
std::string Dumps(const std::string& name) { return "dump " + name + "\n"; }

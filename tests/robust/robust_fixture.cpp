/*
 * Gives each test a scratch directory holding a copy of the game's data files, runs the headless
 * game there in a child process and collects what it left behind. SetUp fills the directory, Run
 * writes the script, forks, waits and returns exit code and output, and the readers then look at
 * files by name until TearDown removes the directory. Dir is the state they share, so everything
 * but GameFile and the script pieces needs SetUp to have succeeded first.
 */
#include "robust_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, so a caller that must tell a missing file
// from an empty one has to ask Exists.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Changes the owner of links themselves, not of what they point to, so a link a test planted
// cannot alter a file outside the directory.
void Hand(const std::string& dir, uid_t user) {
  std::error_code ignored;
  if (lchown(dir.c_str(), user, user) != 0) return;
  for (const auto& entry : fs::recursive_directory_iterator(dir, ignored))
    if (lchown(entry.path().c_str(), user, user) != 0) return;
}

// A run that takes longer than this never ends: it is stopped (SIGALRM,
// which outlives the exec).
constexpr unsigned RunDeadlineSeconds = 60;
constexpr const char* CannotRun = "the test cannot run ";

// In a child: goes on as the ordinary user (nothing to do when not root).
bool BecomeOrdinaryUser() {
  if (geteuid() != 0) return true;
  // The order matters: once setuid has given up root, the process may no longer change its groups.
  return setgroups(0, nullptr) == 0 && setgid(OrdinaryId) == 0 && setuid(OrdinaryId) == 0;
}

}  // namespace

// A final line feed adds no empty line: "a\nb\n" gives two lines.
std::vector<std::string> GameRun::Lines() const {
  std::vector<std::string> lines;
  std::stringstream in(Out);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

bool GameRun::SanitizerReport() const {
  return Err.find("Sanitizer") != std::string::npos ||
         Err.find("runtime error:") != std::string::npos ||
         Err.find("Invalid read") != std::string::npos ||
         Err.find("Invalid write") != std::string::npos;
}

Bytes GameFile(const std::string& name) {
  const std::string text = Slurp(std::string(DROPHAVEN_GAME_DIR) + "/" + name);
  return Bytes(text.begin(), text.end());
}

std::string WhyNoOrdinaryUserRun() {
  if (geteuid() != 0) return "";
  // The child says with its exit code: 0 it can, 1 it cannot change user,
  // 100 + errno it cannot reach the runner.
  const pid_t child = fork();
  // Tried in a child because the change of user cannot be undone, and the tests themselves must
  // stay root.
  if (child == 0) {
    if (!BecomeOrdinaryUser()) _exit(1);
    _exit(access(DROPHAVEN_HEADLESS, X_OK) == 0 ? 0 : 100 + errno);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  const std::string user = "user " + std::to_string(OrdinaryId);
  if (!WIFEXITED(status) || WEXITSTATUS(status) < 100)
    return "this system does not let the tests become " + user;
  // Takes the 100 off again: exit code 113 is errno 13, "Permission denied".
  return user + " cannot run " DROPHAVEN_HEADLESS ": " + std::strerror(WEXITSTATUS(status) - 100) +
         " (a folder on the way is closed to it; build in a folder every user can reach)";
}

void GameDirTest::SetUp() {
  char pattern[] = "/tmp/drophaven-robust-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  Dir = pattern;
  // mkdtemp makes the directory with mode 0700, which an ordinary user could not enter.
  ASSERT_EQ(chmod(Dir.c_str(), 0755), 0);
  for (const char* name : GameFiles)
    fs::copy_file(fs::path(DROPHAVEN_GAME_DIR) / name, fs::path(Dir) / name);
}

void GameDirTest::TearDown() {
  std::error_code ignored;
  // Tests may have taken write permission away, and a closed directory cannot be listed or
  // emptied. Links are skipped below because fs::permissions follows them and would change the
  // target.
  fs::permissions(Dir, fs::perms::owner_all, fs::perm_options::add, ignored);
  for (const auto& entry : fs::recursive_directory_iterator(Dir, ignored))
    if (!fs::is_symlink(entry.symlink_status(ignored)))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(Dir, ignored);
}

void GameDirTest::Fresh() {
  TearDown();
  SetUp();
}

GameRun GameDirTest::Run(const std::string& script, RunAs as,
                         const std::vector<std::string>& launcher) {
  // These three lie beside the directory, not in it, so they can be written even when a test has
  // made the directory read-only.
  const std::string scriptPath = Dir + ".script";
  const std::string outPath = Dir + ".out", errPath = Dir + ".err";
  {
    std::ofstream out(scriptPath, std::ios::binary | std::ios::trunc);
    out << script;
  }
  chmod(scriptPath.c_str(), 0644);
  if (as == RunAs::OrdinaryUser && geteuid() == 0) Hand(Dir, OrdinaryId);

  std::vector<std::string> words = launcher;
  words.push_back(DROPHAVEN_HEADLESS);
  words.push_back(scriptPath);
  // The pointers lead into the strings of words, which must not change from here until the exec.
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    // Output files are opened while still the owner; the game never sees them.
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
    alarm(RunDeadlineSeconds);
    if (as == RunAs::OrdinaryUser && !BecomeOrdinaryUser()) _exit(125);
    if (chdir(Dir.c_str()) != 0) _exit(126);
    execvp(argv[0], argv.data());
    dprintf(2, "%s%s: %s\n", CannotRun, argv[0], std::strerror(errno));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
    ADD_FAILURE() << words[0] << " did not end within " << RunDeadlineSeconds
                  << " s and was stopped; the script:\n" << script;
  GameRun run;
  // A run killed by a signal gets 128 plus its number, as in a shell: signal 11 gives 139.
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.Out = Slurp(outPath);
  run.Err = Slurp(errPath);
  // The game could itself exit with 127; the message prefix shows that the exec failed.
  if (run.ExitCode == 127 && run.Err.rfind(CannotRun, 0) == 0) ADD_FAILURE() << run.Err;
  unlink(scriptPath.c_str());
  unlink(outPath.c_str());
  unlink(errPath.c_str());
  if (as == RunAs::OrdinaryUser && geteuid() == 0) Hand(Dir, 0);
  return run;
}

bool GameDirTest::Exists(const std::string& name) const {
  struct stat info;
  return lstat(PathOf(name).c_str(), &info) == 0;
}

Bytes GameDirTest::Read(const std::string& name) const {
  const std::string text = Slurp(PathOf(name));
  return Bytes(text.begin(), text.end());
}

void GameDirTest::Write(const std::string& name, const Bytes& bytes) const {
  std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void GameDirTest::Remove(const std::string& name) const {
  std::error_code ignored;
  fs::remove_all(PathOf(name), ignored);
}

Bytes GameDirTest::DumpPage(const std::string& name) const {
  Bytes bytes = Read(name);
  // A dump is exactly 64768 bytes; any other size counts as none, and the last 768 are cut off.
  if (bytes.size() != 64000 + 768) return {};
  bytes.resize(64000);
  return bytes;
}

std::string GameDirTest::TextRow(const std::string& name, int row) const {
  const std::string text = Slurp(PathOf(name));
  // The file must be 2025 + 4025 = 6050 bytes. Rows of the first part are 81 bytes apart, so row 2
  // starts at 81 and its last byte is left out.
  if (text.size() != 25 * 81 + 25 * 161 || row < 1 || row > 25) return "";
  return text.substr(static_cast<size_t>(row - 1) * 81, 80);
}

std::string At(int x, int y) {
  return "mouse " + std::to_string(x) + " " + std::to_string(y) + "\nreads 1\n";
}

// The reading between down and up lets the game see the button held before it is released.
std::string ClickAt(int x, int y) {
  return "mouse " + std::to_string(x) + " " + std::to_string(y) +
         "\ndown\nreads 1\nup\nreads 1\n";
}

std::string ClickAt(Spot spot) { return ClickAt(spot.X, spot.Y); }

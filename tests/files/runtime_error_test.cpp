/*
 * Checks what a runtime error prints and exits with, and which error number an errno value
 * becomes. The report tests run the call in a death test, since it ends the process, and match the
 * child's standard error against a pattern. The refusal test makes real system calls fail in a
 * forked child, which sends the mapped number back as its exit status. Numbers must therefore fit
 * in the eight bits of an exit status.
 */
#include "files/runtime_error.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "temp_dir_test.h"

namespace {

struct ReportCase {
  int number;
  uint16_t file, line;
  const char* detail;
  const char* report;
};

// The number is padded to three decimal digits, the file and line to four upper-case hex digits:
// 2, 0x0003 and 7 give "002 at 0003:0007". A null and an empty detail both leave out the second
// line, and the anchors ^ and $ let no extra output pass.
TEST(RuntimeErrorTest, ReportFormatAndExitCode) {
  const ReportCase cases[] = {
      {100, 0x0001, 0x002A, "back1.dph: shorter than 64000 bytes",
       "^Runtime error 100 at 0001:002A\\.\nback1\\.dph: shorter than 64000 bytes\n$"},
      {2, 0x0003, 7, "data.dph: No such file or directory",
       "^Runtime error 002 at 0003:0007\\.\ndata\\.dph: No such file or directory\n$"},
      {5, 0x00AB, 0xFFFF, nullptr, "^Runtime error 005 at 00AB:FFFF\\.\n$"},
      {203, 0x0010, 0x0C3E, "", "^Runtime error 203 at 0010:0C3E\\.\n$"},
      {150, 0xBEEF, 0x1000, "x: y", "^Runtime error 150 at BEEF:1000\\.\nx: y\n$"},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EXIT(REPORT_TO_STDERR(RuntimeError(c.number, c.file, c.line, c.detail)),
                ::testing::ExitedWithCode(c.number), c.report);
  }
}

TEST(RuntimeErrorTest, MacroNamesThisFileAndLine) {
  constexpr uint16_t ThisSourceFile = 0x0ACE;
  // Must stay directly above the statement that uses RUNTIME_ERROR, because the + 1 stands for
  // that distance.
  const int line = __LINE__ + 1;
  EXPECT_EXIT(REPORT_TO_STDERR(RUNTIME_ERROR(ErrShortWrite, "f: g")),
              ::testing::ExitedWithCode(101),
              "^Runtime error 101 at 0ACE:" + [&] {
                char hex[8];
                std::snprintf(hex, sizeof hex, "%04X", line);
                return std::string(hex);
              }() + "\\.\nf: g\n$");
}

// Real refusals by the system, each with the number a player has always been
// shown for it.
struct Refusal {
  const char* what;
  int number;
  // Set where root would be let through, so the case needs another user to fail.
  bool asOrdinaryUser;
  int (*fails)();   // the errno value of the failed operation
};

// Gives 0 when the open succeeds, which the test counts as a failed case. The descriptor is not
// closed, as the calling child exits right after.
int OpenFails(const char* name, int flags) {
  int fd = open(name, flags | O_CLOEXEC, 0644);
  return fd >= 0 ? 0 : errno;
}

using RuntimeErrorInTempDir = InTempDir;

TEST_F(RuntimeErrorInTempDir, RealRefusalsKeepTheirNumbers) {
  const Refusal cases[] = {
      {"a file that is not there", 2, false, [] { return OpenFails("missing", O_RDONLY); }},
      {"a plain file used as a folder", 3, false,
       [] {
         WriteText("plain", "x");
         return OpenFails("plain/x", O_RDONLY);
       }},
      {"a link to itself", 3, false,
       [] {
         if (symlink("loop", "loop") != 0) return 0;
         return OpenFails("loop", O_RDONLY);
       }},
      {"a name too long", 3, false,
       [] { return OpenFails(std::string(300, 'n').c_str(), O_RDONLY); }},
      {"no descriptor left", 4, false,
       [] {
         // With descriptors 0 to 2 in use, the next would be 3, which a limit of 3 no longer
         // allows.
         struct rlimit limit = {3, 3};
         setrlimit(RLIMIT_NOFILE, &limit);
         return OpenFails(".", O_RDONLY);
       }},
      {"a file the user may not read", 5, true, [] { return OpenFails("secret", O_RDONLY); }},
      {"another user's file", 5, true, [] { return chmod("secret", 0644) == 0 ? 0 : errno; }},
      {"a folder opened for writing", 5, false, [] { return OpenFails(".", O_WRONLY); }},
      {"creating a file that exists", 5, false,
       [] {
         WriteText("there", "x");
         return OpenFails("there", O_WRONLY | O_CREAT | O_EXCL);
       }},
      {"writing to a running program", 5, false,
       [] { return OpenFails("/proc/self/exe", O_WRONLY); }},
      {"a full disk", 101, false,
       [] {
         // Opening this device works and the write fails with ENOSPC. If the open itself fails the
         // result is 0, so a broken setup is not taken for the expected refusal.
         int fd = open("/dev/full", O_WRONLY | O_CLOEXEC);
         return fd >= 0 && write(fd, "x", 1) < 0 ? errno : 0;
       }},
      {"a file past the size limit", 101, false,
       [] {
         // The signal would kill the child by default; ignored, it lets write return EFBIG.
         // Creating the empty file is still allowed under a limit of 0.
         signal(SIGXFSZ, SIG_IGN);
         struct rlimit limit = {0, 0};
         setrlimit(RLIMIT_FSIZE, &limit);
         int fd = open("big", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
         return fd >= 0 && write(fd, "x", 1) < 0 ? errno : 0;
       }},
      {"a descriptor that is not open", 103, false,
       [] {
         char byte;
         return read(999, &byte, 1) < 0 ? errno : 0;
       }},
      {"seeking in a pipe", 150, false,
       [] {
         int ends[2];
         return pipe(ends) == 0 && lseek(ends[0], 0, SEEK_SET) < 0 ? errno : 0;
       }},
      {"a position before the start", 150, false,
       [] {
         WriteText("short", "x");
         int fd = open("short", O_RDONLY | O_CLOEXEC);
         return fd >= 0 && lseek(fd, -1, SEEK_SET) < 0 ? errno : 0;
       }},
  };
  const bool ordinaryUser = CanBecomeUnprivileged();
  // Made before the forks so that the children find it; when the tests run as root, mode 0600
  // shuts out the user they change to.
  WriteBytes("secret", {1, 2, 3}, 0600);
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.asOrdinaryUser && !ordinaryUser) continue;
    // In a child: the limits and the change of user stay there.
    pid_t child = fork();
    if (child == 0) {
      if (c.asOrdinaryUser) BecomeUnprivileged();
      int error = c.fails();
      // 250 is kept for "did not fail" and must not become the number of a case. _exit keeps the
      // child from running the test program's own exit handlers.
      _exit(error == 0 ? 250 : ErrorNumberFor(error));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status to compare.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 250) << "the operation did not fail";
    EXPECT_EQ(WEXITSTATUS(status), c.number);
  }
}

}  // namespace

#include "files/runtime_error.h"

#include <unistd.h>

#include <cerrno>

#include "temp_dir_test.h"

namespace {

struct ReportCase {
  int number;
  uint16_t file, line;
  const char* detail;
  const char* report;
};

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
  const int line = __LINE__ + 1;
  EXPECT_EXIT(REPORT_TO_STDERR(RUNTIME_ERROR(ErrShortWrite, "f: g")),
              ::testing::ExitedWithCode(101),
              "^Runtime error 101 at 0ACE:" + [&] {
                char hex[8];
                std::snprintf(hex, sizeof hex, "%04X", line);
                return std::string(hex);
              }() + "\\.\nf: g\n$");
}

TEST(RuntimeErrorTest, SystemRefusalsKeepTheOldNumbers) {
  const std::pair<int, int> cases[] = {
      {ENOENT, 2},   {ENOTDIR, 3}, {ELOOP, 3},    {ENAMETOOLONG, 3}, {EMFILE, 4},
      {ENFILE, 4},   {EACCES, 5},  {EPERM, 5},    {EROFS, 5},        {EISDIR, 5},
      {EEXIST, 5},   {ENOSPC, 101}, {EDQUOT, 101}, {EFBIG, 101},     {EBADF, 103},
      {EIO, 150},    {ENOMEM, 150}, {EINVAL, 150},
  };
  for (const auto& [systemError, number] : cases)
    EXPECT_EQ(ErrorNumberFor(systemError), number) << "errno " << systemError;
}

}  // namespace

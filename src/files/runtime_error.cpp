#include "files/runtime_error.h"

#include <cerrno>
#include <cstdio>

#include "platform/platform.h"

// System refusals and the numbers the report gives them:
//
//   errno                                        number
//   ENOENT                                         2  file not found
//   ENOTDIR, ELOOP, ENAMETOOLONG                   3  path not found
//   EMFILE, ENFILE                                 4  too many open files
//   EACCES, EPERM, EROFS, EISDIR, ETXTBSY, EEXIST  5  access denied
//   ENOSPC, EDQUOT, EFBIG                        101  disk full: a short write
//   EBADF                                        103  file not open
//   anything else                                150  other system refusal
int ErrorNumberFor(int systemError) {
  switch (systemError) {
    case ENOENT:
      return ErrFileNotFound;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return ErrPathNotFound;
    case EMFILE:
    case ENFILE:
      return ErrTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EEXIST:
      return ErrAccessDenied;
    case ENOSPC:
#ifdef EDQUOT   // no disk quotas on Windows
    case EDQUOT:
#endif
    case EFBIG:
      return ErrShortWrite;
    case EBADF:
      return ErrFileNotOpen;
    default:
      return ErrSystemOther;
  }
}

void RuntimeError(int number, uint16_t sourceFile, uint16_t sourceLine,
                  const char* detail) {
  char report[64];
  std::snprintf(report, sizeof report, "Runtime error %03d at %04X:%04X.", number,
                static_cast<unsigned>(sourceFile), static_cast<unsigned>(sourceLine));
  ConsoleWriteLine(report);
  if (detail != nullptr && detail[0] != '\0') ConsoleWriteLine(detail);
  EndProcess(number);
}

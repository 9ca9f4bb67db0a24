// The data files' system calls on Windows. Names arrive in UTF-8 and are
// handed to the system's wide calls, so a game folder named in any script
// works. Windows' refusals are given the C library's error values (errno),
// so the loaders and the run-time error report are the same on every
// system: Windows' own codes 2, 3, 4 and 5 (file not found, path not found,
// too many open files, access denied) come out as the report's 2, 3, 4, 5.
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/file_io.h"
#include "files/output_file.h"

namespace {

// A descriptor is the file's handle: Windows keeps handles within 32 bits
// (so that 32- and 64-bit programs can share them), and an invalid handle is
// -1 as a descriptor too.
HANDLE AsHandle(int fd) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd)); }
int AsFd(HANDLE handle) { return static_cast<int>(reinterpret_cast<intptr_t>(handle)); }

// Every open lets other games read, write, rename and remove the file, as
// POSIX does: a game reading data.dph never stops another from saving it.
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// The byte a new file's lock covers: far beyond any data, so the lock never
// stands in the way of reading or writing the file itself.
constexpr DWORD LockOffsetHigh = 0x7FFFFFFF;
// A file another program holds open for a moment (another game reading its
// settings, a virus scanner, the search indexer) cannot be replaced while it
// does: the replace is tried again for about half a second.
constexpr int ReplaceTries = 50;
constexpr DWORD ReplacePause = 10;   // milliseconds
// The most one ReadFile or WriteFile is asked for.
constexpr size_t LargestTransfer = size_t{1} << 30;

int ErrnoFor(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return ENOENT;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
      return EACCES;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_INVALID_FUNCTION:
    case ERROR_NOT_SUPPORTED:
      return EOPNOTSUPP;
    case ERROR_INVALID_PARAMETER:
      return EINVAL;
    default:
      return EIO;
  }
}

int LastError() { return ErrnoFor(GetLastError()); }

// The UTF-16 name for a UTF-8 one; false for a name too long or not UTF-8.
bool WideName(const char* name, wchar_t (&wide)[MaxPath]) {
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name, -1, wide, MaxPath) != 0;
}

// Opens name as CreateFileW does, or gives -1 with error set.
HANDLE Open(const char* name, DWORD access, DWORD disposition, DWORD flags, int& error) {
  wchar_t wide[MaxPath];
  if (!WideName(name, wide)) {
    error = ENAMETOOLONG;
    return INVALID_HANDLE_VALUE;
  }
  const HANDLE handle = CreateFileW(wide, access, ShareAll, nullptr, disposition, flags, nullptr);
  error = handle == INVALID_HANDLE_VALUE ? LastError() : 0;
  return handle;
}

int64_t Nanoseconds(const LARGE_INTEGER& ticks) { return ticks.QuadPart * 100; }

bool SameFile(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION x, y;
  return GetFileInformationByHandle(a, &x) && GetFileInformationByHandle(b, &y) &&
         x.dwVolumeSerialNumber == y.dwVolumeSerialNumber &&
         x.nFileIndexHigh == y.nFileIndexHigh && x.nFileIndexLow == y.nFileIndexLow;
}

bool IsPlainFile(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) &&
         (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
}

int Move(const char* from, const char* to, DWORD flags) {
  wchar_t wideFrom[MaxPath], wideTo[MaxPath];
  if (!WideName(from, wideFrom) || !WideName(to, wideTo)) return ENAMETOOLONG;
  return MoveFileExW(wideFrom, wideTo, flags) ? 0 : LastError();
}

}  // namespace

int OpenForReading(const char* name, int& error, FileStamp* stamp) {
  // Folders open too (as a backup program's opens do), to be told apart.
  const HANDLE handle = Open(name, GENERIC_READ, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, error);
  if (handle == INVALID_HANDLE_VALUE) return -1;
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle, &info)) {
    error = LastError();
    CloseHandle(handle);
    return -1;
  }
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
      GetFileType(handle) != FILE_TYPE_DISK) {
    error = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EISDIR : NotRegularFile;
    CloseHandle(handle);
    return -1;
  }
  const int fd = AsFd(handle);
  if (stamp != nullptr && (error = StampOf(fd, *stamp)) != 0) {
    CloseHandle(handle);
    return -1;
  }
  return fd;
}

int StampOf(int fd, FileStamp& stamp) {
  FILE_BASIC_INFO basic;
  LARGE_INTEGER size;
  if (!GetFileInformationByHandleEx(AsHandle(fd), FileBasicInfo, &basic, sizeof basic) ||
      !GetFileSizeEx(AsHandle(fd), &size))
    return LastError();
  stamp = {size.QuadPart, Nanoseconds(basic.LastWriteTime), Nanoseconds(basic.ChangeTime)};
  return 0;
}

size_t ReadFully(int fd, void* buffer, size_t count, int& error) {
  error = 0;
  auto* bytes = static_cast<uint8_t*>(buffer);
  size_t done = 0;
  while (done < count) {
    DWORD got = 0;
    const DWORD asked = static_cast<DWORD>(count - done < LargestTransfer ? count - done : LargestTransfer);
    if (!ReadFile(AsHandle(fd), bytes + done, asked, &got, nullptr)) {
      const DWORD failure = GetLastError();
      if (failure != ERROR_HANDLE_EOF && failure != ERROR_BROKEN_PIPE) error = ErrnoFor(failure);
      break;
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

int FileSize(int fd, int64_t& size) {
  LARGE_INTEGER bytes;
  if (!GetFileSizeEx(AsHandle(fd), &bytes)) return LastError();
  size = bytes.QuadPart;
  return 0;
}

int SeekTo(int fd, int64_t offset) {
  LARGE_INTEGER place;
  place.QuadPart = offset;
  return SetFilePointerEx(AsHandle(fd), place, nullptr, FILE_BEGIN) ? 0 : LastError();
}

// Holes of sparse files are read like any other bytes here.
int64_t SkipHole(int, int64_t offset) { return offset; }

size_t WriteFully(int fd, const void* buffer, size_t count, int& error) {
  error = 0;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  size_t done = 0;
  while (done < count) {
    DWORD put = 0;
    const DWORD asked = static_cast<DWORD>(count - done < LargestTransfer ? count - done : LargestTransfer);
    if (!WriteFile(AsHandle(fd), bytes + done, asked, &put, nullptr)) {
      error = LastError();
      break;
    }
    if (put == 0) {
      error = ENOSPC;
      break;
    }
    done += put;
  }
  return done;
}

// Windows keeps one permission of this kind: a file is read-only or not.
int SetPermissions(int fd, uint32_t permissions) {
  FILE_BASIC_INFO basic;
  if (!GetFileInformationByHandleEx(AsHandle(fd), FileBasicInfo, &basic, sizeof basic))
    return LastError();
  const DWORD wanted = (permissions & 0222) != 0
                           ? basic.FileAttributes & ~DWORD(FILE_ATTRIBUTE_READONLY)
                           : basic.FileAttributes | FILE_ATTRIBUTE_READONLY;
  if (wanted == basic.FileAttributes) return 0;
  basic.FileAttributes = wanted != 0 ? wanted : FILE_ATTRIBUTE_NORMAL;
  basic.CreationTime.QuadPart = basic.LastAccessTime.QuadPart = 0;   // 0: left as they are
  basic.LastWriteTime.QuadPart = basic.ChangeTime.QuadPart = 0;
  return SetFileInformationByHandle(AsHandle(fd), FileBasicInfo, &basic, sizeof basic) ? 0 : LastError();
}

int FlushFile(int fd) { return FlushFileBuffers(AsHandle(fd)) ? 0 : LastError(); }

int CloseFile(int fd) { return CloseHandle(AsHandle(fd)) ? 0 : EBADF; }

int ExamineFile(const char* name, FileFacts& facts) {
  facts = {};
  int error = 0;
  const HANDLE handle = Open(name, FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, error);
  if (handle == INVALID_HANDLE_VALUE) return error == ENOENT ? 0 : error;
  const bool disk = GetFileType(handle) == FILE_TYPE_DISK;
  BY_HANDLE_FILE_INFORMATION info;
  // A device (NUL, CON) has no file information to give: it is there, and
  // no plain file.
  const bool known = disk && GetFileInformationByHandle(handle, &info);
  error = known || !disk ? 0 : LastError();
  CloseHandle(handle);
  if (!disk) {
    facts.Exists = true;
    facts.Permissions = 0666;
    return 0;
  }
  if (!known) return error;
  facts.Exists = true;
  facts.Directory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  facts.Regular = disk && !facts.Directory;
  facts.Permissions = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? 0444 : 0666;
  if (facts.Directory) facts.Permissions |= 0111;
  return 0;
}

bool NamesSameFile(const char* a, const char* b) {
  int error = 0;
  const HANDLE first = Open(a, FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, error);
  if (first == INVALID_HANDLE_VALUE) return false;
  const HANDLE second = Open(b, FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, error);
  const bool same = second != INVALID_HANDLE_VALUE && SameFile(first, second);
  if (second != INVALID_HANDLE_VALUE) CloseHandle(second);
  CloseHandle(first);
  return same;
}

// Windows' rights are told best by asking for them.
bool MayWrite(const char* name) {
  int error = 0;
  const HANDLE handle = Open(name, GENERIC_WRITE, OPEN_EXISTING, 0, error);
  if (handle == INVALID_HANDLE_VALUE) return false;
  CloseHandle(handle);
  return true;
}

bool NameTaken(const char* name) {
  wchar_t wide[MaxPath];
  if (!WideName(name, wide)) return false;
  // A link's own attributes: a link to nothing is there too.
  if (GetFileAttributesW(wide) != INVALID_FILE_ATTRIBUTES) return true;
  const DWORD failure = GetLastError();
  return failure != ERROR_FILE_NOT_FOUND && failure != ERROR_PATH_NOT_FOUND;
}

// A link is followed to the file it ends at when that file is there; a link
// to nothing is replaced by the file itself (Windows keeps links for those
// who may make them, and tells their targets only through the file).
int ResolveLinks(const char* name, char (&path)[MaxPath]) {
  if (std::snprintf(path, sizeof path, "%s", name) >= static_cast<int>(sizeof path))
    return ENAMETOOLONG;
  wchar_t wide[MaxPath];
  if (!WideName(name, wide)) return ENAMETOOLONG;
  const DWORD attributes = GetFileAttributesW(wide);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
    return 0;
  const HANDLE handle = CreateFileW(wide, FILE_READ_ATTRIBUTES, ShareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return 0;
  wchar_t final[MaxPath];
  const DWORD length = GetFinalPathNameByHandleW(handle, final, MaxPath, FILE_NAME_NORMALIZED);
  CloseHandle(handle);
  if (length == 0 || length >= MaxPath) return 0;
  if (WideCharToMultiByte(CP_UTF8, 0, final, -1, path, MaxPath, nullptr, nullptr) == 0)
    return ENAMETOOLONG;
  return 0;
}

bool NameIsOpenFile(const char* name, int fd) {
  int error = 0;
  const HANDLE named = Open(name, FILE_READ_ATTRIBUTES, OPEN_EXISTING,
                            FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, error);
  if (named == INVALID_HANDLE_VALUE) return false;
  const bool same = IsPlainFile(AsHandle(fd)) && SameFile(AsHandle(fd), named);
  CloseHandle(named);
  return same;
}

int CreateFileNew(const char* name, int& fd) {
  int error = 0;
  const HANDLE handle =
      Open(name, GENERIC_READ | GENERIC_WRITE, CREATE_NEW, FILE_FLAG_OPEN_REPARSE_POINT, error);
  fd = AsFd(handle);
  return handle == INVALID_HANDLE_VALUE ? error : 0;
}

int OpenFileToTakeOver(const char* name, int& fd) {
  int error = 0;
  const HANDLE handle =
      Open(name, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, error);
  fd = AsFd(handle);
  return handle == INVALID_HANDLE_VALUE ? error : 0;
}

int OpenFileToTryLock(const char* name, int& fd) {
  int error = 0;
  const HANDLE handle = Open(name, GENERIC_READ, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, error);
  fd = AsFd(handle);
  return handle == INVALID_HANDLE_VALUE ? error : 0;
}

LockAnswer LockNewFile(int fd) {
  OVERLAPPED place = {};
  place.OffsetHigh = LockOffsetHigh;
  if (LockFileEx(AsHandle(fd), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &place))
    return LockAnswer::Taken;
  return GetLastError() == ERROR_LOCK_VIOLATION ? LockAnswer::HeldByAnotherGame
                                                : LockAnswer::NoLocksHere;
}

int EmptyTakenFile(int fd) {
  if (int error = SeekTo(fd, 0); error != 0) return error;
  return SetEndOfFile(AsHandle(fd)) ? 0 : LastError();
}

int SecondHandle(int fd, int& second) {
  HANDLE copy = INVALID_HANDLE_VALUE;
  const bool made = DuplicateHandle(GetCurrentProcess(), AsHandle(fd), GetCurrentProcess(), &copy,
                                    0, FALSE, DUPLICATE_SAME_ACCESS);
  second = AsFd(copy);
  return made ? 0 : LastError();
}

void RemoveName(const char* name) {
  wchar_t wide[MaxPath];
  if (WideName(name, wide)) DeleteFileW(wide);
}

void CloseQuietly(int fd) { CloseHandle(AsHandle(fd)); }

int ReplaceWithNewFile(NewFile& file, const char* target) {
  // In one step, and on the disk before the call returns.
  int error = 0;
  for (int tries = 0; tries < ReplaceTries; ++tries) {
    error = Move(file.Name, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (error != EACCES) break;
    Sleep(ReplacePause);
  }
  if (error != 0) return error;
  file.Name[0] = '\0';
  return 0;
}

int PlaceNewFile(NewFile& file, const char* target) {
  wchar_t wideName[MaxPath], wideTarget[MaxPath];
  if (!WideName(file.Name, wideName) || !WideName(target, wideTarget)) return ENAMETOOLONG;
  if (CreateHardLinkW(wideTarget, wideName, nullptr)) return 0;
  const int error = LastError();
  if (error != EOPNOTSUPP && error != EACCES) return error;
  // A file system without hard links: the file is moved, which refuses to
  // replace anything that stands at target.
  if (int moved = Move(file.Name, target, MOVEFILE_WRITE_THROUGH); moved != 0) return moved;
  file.Name[0] = '\0';
  return 0;
}

const char* SystemReason(int error) { return std::strerror(error); }

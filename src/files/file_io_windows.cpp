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

// Whether the name still stands for the file open at handle, a plain file.
bool NameIsOpenFile(const char* name, HANDLE handle) {
  int error = 0;
  const HANDLE named = Open(name, FILE_READ_ATTRIBUTES, OPEN_EXISTING,
                            FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, error);
  if (named == INVALID_HANDLE_VALUE) return false;
  const bool same = IsPlainFile(handle) && SameFile(handle, named);
  CloseHandle(named);
  return same;
}

bool Lock(HANDLE handle) {
  OVERLAPPED place = {};
  place.OffsetHigh = LockOffsetHigh;
  return LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &place);
}

bool Remove(const char* name) {
  wchar_t wide[MaxPath];
  return WideName(name, wide) && DeleteFileW(wide);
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
  BY_HANDLE_FILE_INFORMATION info;
  const bool known = GetFileInformationByHandle(handle, &info);
  error = known ? 0 : LastError();
  const bool disk = GetFileType(handle) == FILE_TYPE_DISK;
  CloseHandle(handle);
  if (!known) return error;
  facts.Exists = true;
  facts.Directory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  facts.Regular = disk && !facts.Directory;
  facts.Permissions = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? 0444 : 0666;
  if (facts.Directory) facts.Permissions |= 0111;
  return 0;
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

int TakeNewFile(const char* name, NewFile& file) {
  bool created = true;
  int error = 0;
  HANDLE handle = Open(name, GENERIC_READ | GENERIC_WRITE, CREATE_NEW, FILE_FLAG_OPEN_REPARSE_POINT, error);
  if (handle == INVALID_HANDLE_VALUE && error == EEXIST) {
    // Left by a killed game, or being written by a running one: the lock
    // tells.
    created = false;
    handle = Open(name, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, error);
    if (handle == INVALID_HANDLE_VALUE) return error == ENOENT ? EAGAIN : EBUSY;
  }
  if (handle == INVALID_HANDLE_VALUE) return error;
  if (!Lock(handle)) {
    const DWORD failure = GetLastError();
    // Where files cannot be locked only a file made just now is surely ours.
    if (failure == ERROR_LOCK_VIOLATION || !created) {
      CloseHandle(handle);
      return EBUSY;
    }
  }
  if (!NameIsOpenFile(name, handle)) {
    CloseHandle(handle);
    return EAGAIN;
  }
  // A file taken over starts empty.
  if (!created && (SeekTo(AsFd(handle), 0) != 0 || !SetEndOfFile(handle))) {
    CloseHandle(handle);
    return EBUSY;
  }
  HANDLE lock = INVALID_HANDLE_VALUE;
  if (!DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &lock, 0, FALSE,
                       DUPLICATE_SAME_ACCESS)) {
    error = LastError();
    Remove(name);
    CloseHandle(handle);
    return error;
  }
  file.Fd = AsFd(handle);
  file.Lock = AsFd(lock);
  return 0;
}

void AbandonNewFile(NewFile& file) {
  if (file.Name[0] != '\0' && file.Lock >= 0 && NameIsOpenFile(file.Name, AsHandle(file.Lock)))
    Remove(file.Name);
  if (file.Fd >= 0) CloseHandle(AsHandle(file.Fd));
  if (file.Lock >= 0) CloseHandle(AsHandle(file.Lock));
  file = NewFile{};
}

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

void EndNewFile(NewFile& file, const char* target) {
  // After a link the new file still has its own name too; it is ours while
  // the lock is held.
  if (file.Name[0] != '\0' && file.Lock >= 0 && NameIsOpenFile(file.Name, AsHandle(file.Lock)))
    Remove(file.Name);
  if (file.Fd >= 0) CloseHandle(AsHandle(file.Fd));
  if (file.Lock >= 0) CloseHandle(AsHandle(file.Lock));
  file = NewFile{};
  // What killed games left: files of these names that no game holds.
  char name[MaxPath + 8];
  for (int index = 0; index < NewFileNames; ++index) {
    NewFileName(target, index, name);
    if (!NameTaken(name)) continue;
    int error = 0;
    const HANDLE handle = Open(name, GENERIC_READ, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, error);
    if (handle == INVALID_HANDLE_VALUE) continue;
    if (Lock(handle) && NameIsOpenFile(name, handle)) Remove(name);
    CloseHandle(handle);
  }
}

const char* SystemReason(int error) { return std::strerror(error); }

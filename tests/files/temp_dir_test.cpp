/*
 * Gives each test a new folder as its working directory, so tests can use plain relative names,
 * and removes it afterwards. The other helpers write and read whole files there, list the folder,
 * give up root rights and build the pattern for an expected error report.
 */
#include "temp_dir_test.h"

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {
// Serves as both the user and the group number.
constexpr uid_t NobodyId = 65534;

// Makes everything below path writable again, so it can be removed.
void MakeWritable(const std::filesystem::path& path) {
  std::error_code ignored;
  // Adds the owner's rights before the folder is entered, since tests leave folders at 0555, whose
  // entries an ordinary user could not remove.
  std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  // Linked folders are not entered, so the walk neither leaves the tree nor circles through a
  // link.
  if (std::filesystem::is_directory(path, ignored) && !std::filesystem::is_symlink(path, ignored))
    for (const auto& entry : std::filesystem::directory_iterator(path, ignored))
      MakeWritable(entry.path());
}
}  // namespace

void InTempDir::SetUp() {
  // A writable array, because mkdtemp puts the final name in place of the X's.
  char pattern[] = "/tmp/drophaven-files-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  Dir = pattern;
  // Readable by all, so that a test can also run as an ordinary user.
  ASSERT_EQ(chmod(Dir.c_str(), 0755), 0);
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  OldDir = here;
  ASSERT_EQ(chdir(Dir.c_str()), 0);
}

// Leaves the folder before removing it; OldDir was noted before SetUp moved away.
void InTempDir::TearDown() {
  ASSERT_EQ(chdir(OldDir.c_str()), 0);
  MakeWritable(Dir);
  std::error_code ignored;
  std::filesystem::remove_all(Dir, ignored);
}

// A failed ASSERT returns from this helper, not from the test that called it. The mode is set
// last, so it is exact whatever the umask, and a read-only file can still be filled first.
void WriteBytes(const char* name, const Bytes& bytes, mode_t mode) {
  FILE* file = std::fopen(name, "wb");
  ASSERT_NE(file, nullptr) << name;
  if (!bytes.empty()) {
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
  }
  ASSERT_EQ(std::fclose(file), 0);
  ASSERT_EQ(chmod(name, mode), 0);
}

void WriteText(const char* name, const std::string& text) {
  WriteBytes(name, Bytes(text.begin(), text.end()));
}

// A missing file gives no bytes, just like an empty one.
Bytes ReadBytes(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> DirectoryEntries() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    names.push_back(entry.path().filename().string());
  // The iterator promises no order, and callers compare with fixed lists.
  std::sort(names.begin(), names.end());
  return names;
}

Bytes Pattern(size_t count) {
  Bytes bytes(count);
  // Repeats every 251 bytes, so blocks of 256 differ: byte 0 is 0 and byte 256 is 5.
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i % 251);
  return bytes;
}

bool CanBecomeUnprivileged() {
  if (geteuid() != 0) return true;
  // Tried in a child because the change cannot be taken back.
  pid_t child = fork();
  if (child == 0) _exit(setgid(NobodyId) == 0 && setuid(NobodyId) == 0 ? 0 : 1);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BecomeUnprivileged() {
  if (geteuid() != 0) return;
  // The group goes first; once the user is changed, the right to change it is gone.
  if (setgid(NobodyId) != 0 || setuid(NobodyId) != 0) {
    std::perror("setuid");
    std::abort();
  }
}

// The detail is used as a pattern, not escaped, and any file and line are accepted; 5 becomes
// "005".
std::string RuntimeReport(int number, const std::string& detailPattern) {
  char head[64];
  std::snprintf(head, sizeof head, "Runtime error %03d at [0-9A-F]{4}:[0-9A-F]{4}\\.\n", number);
  return std::string(head) + detailPattern + "\n";
}

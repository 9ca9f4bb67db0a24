// Shared by the files tests: each test runs in a fresh temporary directory it
// has made its current directory, and can check failures as a player without
// special rights would meet them.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "test_bytes.h"

class InTempDir : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string Dir;

 private:
  std::string OldDir;
};

void WriteBytes(const char* name, const Bytes& bytes, mode_t mode = 0644);
void WriteText(const char* name, const std::string& text);
Bytes ReadBytes(const char* name);
// Names in the current directory, sorted.
std::vector<std::string> DirectoryEntries();
// Bytes 0, 1, 2, ... wrapping at 251 so that no offset repeats a short period.
Bytes Pattern(size_t count);

// Whether BecomeUnprivileged can work here (it can when not root, or as root
// with the right to change user).
bool CanBecomeUnprivileged();
// Inside a death test or child: go on as an ordinary user (nobody when root).
void BecomeUnprivileged();

// The report of the run-time I/O check on standard error (after the child's
// standard output was sent there), with its second line.
std::string RuntimeReport(int number, const std::string& detailPattern);

// Runs statement in a child whose standard output goes to standard error, so
// that the death test's regex sees the report.
#define REPORT_TO_STDERR(statement) \
  do {                              \
    fflush(stdout);                 \
    dup2(2, 1);                     \
    statement;                      \
  } while (0)

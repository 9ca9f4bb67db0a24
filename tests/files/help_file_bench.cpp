// How fast the help reader gets through big help files. A key in the viewer
// reads the text from the top: it skips the scroll position's lines and
// reads 24 rows. Measured on a 100 MB file of one line and a 4 GB sparse
// file, each key at the deepest scroll position, and the opening of each
// (what entering the viewer costs); then a redraw in 10 MB of short lines,
// reading a whole 10 MB file and a 100,000-character line.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/help_file.h"

namespace {

void WriteHelp(const std::string& text) {
  FILE* file = std::fopen("help.txt", "wb");
  if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size()) std::abort();
  std::fclose(file);
}

// A file of size bytes that is one hole: zero bytes the disk does not hold.
void WriteSparseHelp(off_t size) {
  int fd = open("help.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ftruncate(fd, size) != 0) std::abort();
  close(fd);
}

std::string ManyLines(size_t totalBytes) {
  std::string text;
  for (int i = 0; text.size() < totalBytes; ++i)
    text += "Help line " + std::to_string(i) + ": some words to read on the screen.\r\n";
  return text;
}

int ReadLines(int count) {
  char line[HelpLineLength + 1];
  int total = 0;
  for (int i = 0; i < count && !HelpTextEnded(); ++i) total += ReadHelpLine(line);
  return total;
}

// One key as the viewer answers it: from the top, skip the scroll
// position's lines, then the 24 rows.
int ViewerKey(int scroll) {
  char line[HelpLineLength + 1];
  int total = 0;
  RewindHelpFile();
  for (int i = 0; i < scroll; ++i)
    if (!HelpTextEnded()) ReadHelpLine(line);
  for (int row = 0; row < 24; ++row)
    if (!HelpTextEnded()) total += ReadHelpLine(line);
  return total;
}

void BM_KeyIn100MBLine(benchmark::State& state) {
  WriteHelp(std::string(100'000'000, 'x'));
  OpenHelpFile();
  for (auto _ : state) benchmark::DoNotOptimize(ViewerKey(220));
  CloseHelpFile();
}
BENCHMARK(BM_KeyIn100MBLine)->Unit(benchmark::kMicrosecond);

void BM_KeyIn4GBSparse(benchmark::State& state) {
  WriteSparseHelp(off_t{4} << 30);
  OpenHelpFile();
  for (auto _ : state) benchmark::DoNotOptimize(ViewerKey(220));
  CloseHelpFile();
}
BENCHMARK(BM_KeyIn4GBSparse)->Unit(benchmark::kMicrosecond);

void BM_Open100MBLine(benchmark::State& state) {
  WriteHelp(std::string(100'000'000, 'x'));
  for (auto _ : state) {
    OpenHelpFile();
    CloseHelpFile();
  }
}
BENCHMARK(BM_Open100MBLine)->Unit(benchmark::kMillisecond);

void BM_Open4GBSparse(benchmark::State& state) {
  WriteSparseHelp(off_t{4} << 30);
  for (auto _ : state) {
    OpenHelpFile();
    CloseHelpFile();
  }
}
BENCHMARK(BM_Open4GBSparse)->Unit(benchmark::kMicrosecond);

// One redraw at scroll position 220: skip 220 lines and show 24.
void BM_RedrawDeepIn10MB(benchmark::State& state) {
  WriteHelp(ManyLines(10'000'000));
  OpenHelpFile();
  for (auto _ : state) benchmark::DoNotOptimize(ViewerKey(220));
  CloseHelpFile();
}
BENCHMARK(BM_RedrawDeepIn10MB);

void BM_ReadWhole10MB(benchmark::State& state) {
  WriteHelp(ManyLines(10'000'000));
  OpenHelpFile();
  for (auto _ : state) {
    RewindHelpFile();
    benchmark::DoNotOptimize(ReadLines(1 << 30));
  }
  CloseHelpFile();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 10'000'000);
}
BENCHMARK(BM_ReadWhole10MB)->Unit(benchmark::kMillisecond);

void BM_LineOf100000(benchmark::State& state) {
  WriteHelp(std::string(100'000, 'x') + "\r\nend\r\n");
  OpenHelpFile();
  for (auto _ : state) {
    RewindHelpFile();
    benchmark::DoNotOptimize(ReadLines(2));
  }
  CloseHelpFile();
}
BENCHMARK(BM_LineOf100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  char pattern[] = "/tmp/drophaven-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (chdir("/") != 0) return 1;
  std::filesystem::remove_all(pattern);
  return 0;
}

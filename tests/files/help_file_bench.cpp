// How fast the help reader gets through big help files: a viewer redraw at
// the deepest scroll position, a whole 10 MB file, a 100,000-character line.
#include <benchmark/benchmark.h>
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

// One redraw at scroll position 220: skip 220 lines and show 24.
void BM_RedrawDeepIn10MB(benchmark::State& state) {
  WriteHelp(ManyLines(10'000'000));
  OpenHelpFile();
  for (auto _ : state) {
    RewindHelpFile();
    benchmark::DoNotOptimize(ReadLines(244));
  }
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

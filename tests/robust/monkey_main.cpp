// drophaven-monkey SEED FRAMES [COLUMNS ROWS WINLENGTH LEVEL STARTS]: writes
// the monkey's script for that seed to standard output, to replay a run the
// monkey test reported with drophaven-headless.
#include <cstdio>
#include <cstdlib>

#include "monkey_script.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 8) {
    std::fputs("usage: drophaven-monkey SEED FRAMES [COLUMNS ROWS WINLENGTH LEVEL STARTS]\n", stderr);
    return 2;
  }
  MonkeySettings start{7, 6, 4, 1, false};
  if (argc == 8)
    start = {std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]),
             std::atoi(argv[7]) != 0};
  const MonkeyScript script =
      MakeMonkeyScript(static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)),
                       std::strtol(argv[2], nullptr, 10), start);
  std::fwrite(script.Text.data(), 1, script.Text.size(), stdout);
  return 0;
}

// drophaven-assetgen OUTPUT_DIR [ASSETS_DIR]: draws the game's pictures and
// palettes into OUTPUT_DIR and copies the help text from ASSETS_DIR there.
#include <cstdio>

#include "assetgen.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: drophaven-assetgen OUTPUT_DIR [ASSETS_DIR]\n");
    return 2;
  }
  return GenerateAssets(argv[1], argc == 3 ? argv[2] : "assets");
}

// atlas_pack <resources/Art> <build/resources>: rasterises and packs the game's SVG art.
#include <cstdio>

#include "AtlasPacker.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: atlas_pack <art folder> <output resources folder>\n");
    return 2;
  }
  const int failures = atlaspack::BuildAll(argv[1], argv[2]);
  return failures == 0 ? 0 : 1;
}

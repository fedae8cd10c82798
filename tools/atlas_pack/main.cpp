// atlas_pack <resources/Art> <build/resources>: rasterises and packs the game's SVG art.
// atlas_pack --icon <svg> <size> <fraction> <RRGGBB> <out.png>: a home-screen icon from the art.
// atlas_pack --compare [--display] <reference.png> <candidate.png>: prints "mean worst" structural
//   similarity, with --display of the two as a phone's screen shows them (WebImages.h).
// atlas_pack --page-art <art folder> <resources> <root> <out.json> <images regex>: what the page
//   draws itself (PageArt.h).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "AtlasPacker.h"
#include "PageArt.h"
#include "WebImages.h"

int main(int argc, char** argv) {
  std::string error;
  if (argc == 7 && std::strcmp(argv[1], "--icon") == 0) {
    if (atlaspack::BuildIcon(argv[2], std::atoi(argv[3]), std::atof(argv[4]),
                             static_cast<unsigned>(std::strtoul(argv[5], nullptr, 16)), argv[6], error))
      return 0;
  } else if ((argc == 4 || (argc == 5 && std::strcmp(argv[2], "--display") == 0)) &&
             std::strcmp(argv[1], "--compare") == 0) {
    atlaspack::Similarity s;
    if (atlaspack::Compare(argv[argc - 2], argv[argc - 1], s, error, argc == 5)) {
      std::printf("%.5f %.5f\n", s.mean, s.worst);
      return 0;
    }
  } else if (argc == 7 && std::strcmp(argv[1], "--page-art") == 0) {
    if (atlaspack::WritePageArt(argv[2], argv[3], argv[4], argv[6], argv[5], error)) return 0;
  } else if (argc == 3) {
    return atlaspack::BuildAll(argv[1], argv[2]) == 0 ? 0 : 1;
  } else {
    std::fprintf(stderr,
                 "usage: atlas_pack <art folder> <output resources folder>\n"
                 "       atlas_pack --icon <svg> <size> <fraction> <RRGGBB> <out.png>\n"
                 "       atlas_pack --compare [--display] <reference.png> <candidate.png>\n"
                 "       atlas_pack --page-art <art folder> <resources> <root> <out.json> <images regex>\n");
    return 2;
  }
  std::fprintf(stderr, "atlas_pack: %s\n", error.c_str());
  return 1;
}

// Every sprite and texture name the game forms for the puzzle screen exists as an SVG of a
// sensible size, in the atlas the code looks in.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ArtFiles.h"
#include "common/Format.h"

using arttest::Sprite;
using firelane::Format;

namespace {
// One list of suffixes serves the road, hold and hint names, so a new entry is required of all
// three.
const char* const kShapes[] = {"ud", "lr", "ul", "ur", "dl", "dr"};

// With w left at 0 only the sprite's existence and usable root are checked, and h is ignored. A
// missing sprite ends this call alone, so a caller's loop still reports the other names.
void ExpectSprite(const std::string& atlas, const std::string& name, int w = 0, int h = 0) {
  auto size = Sprite(atlas, name);
  ASSERT_TRUE(size) << atlas << "/" << name << ".svg missing or without integer width/height";
  if (w > 0) {
    EXPECT_EQ(size->width, w) << atlas << "/" << name;
    EXPECT_EQ(size->height, h) << atlas << "/" << name;
  }
}
}  // namespace

TEST(ArtNames, EveryTileThemeHasBothSpriteSetsAtCellSize) {
  // Channel c uses atlas (c-1)/2 and sprite set (c-1)%2; names come from the catalogue's patterns.
  for (int channel = 1; channel <= 8; ++channel) {
    // Channel 5 gives atlas 2 and set 0, channel 8 gives atlas 3 and set 1. The eight channels
    // thus visit each pair of four atlases and two sets once.
    const std::string atlas = Format("Tiles{0}", (channel - 1) / 2);
    const int set = (channel - 1) % 2;
    for (const char* shape : kShapes) {
      // The shape is appended before formatting, so set 1 with "ud" asks for tile01_road_ud.
      ExpectSprite(atlas, Format(std::string("tile{0:00}_road_") + shape, set), 268, 268);
      ExpectSprite(atlas, Format(std::string("tile{0:00}_hold_") + shape, set), 268, 268);
    }
    for (const char* base : {"start", "end", "empty", "editor_bg"})
      ExpectSprite(atlas, Format(std::string("tile{0:00}_") + base, set), 268, 268);
  }
}

TEST(ArtNames, GameAtlasHasHintsMarkersOverlaysFiremenAndHelp) {
  for (const char* shape : kShapes) ExpectSprite("Game", std::string("hint_") + shape, 268, 268);
  for (const char* name : {"hint_start", "hint_end", "hint_highlight", "marker_start", "marker_end"})
    ExpectSprite("Game", name, 268, 268);
  for (int state = 0; state < 6; ++state) ExpectSprite("Game", Format("swap_overlay_{0:00}", state), 268, 268);
  // The names count from 1 while the loops count from 0, giving nine sprites whose sizes are left
  // free.
  for (int star = 0; star < 3; ++star)
    for (int part = 0; part < 3; ++part) ExpectSprite("Game", Format("motion_fireman{0:00}_{1:00}", star + 1, part + 1));
  for (const char* name : {"icon_help", "firetruck_body", "building_00_burning", "building_00_out", "building_01_burning",
                           "building_01_out", "building_02_burning", "building_02_out", "particle_smoke",
                           "particle_water", "particle_spark", "star_burst"})
    ExpectSprite("Game", name);
  for (int frame = 0; frame < 4; ++frame) ExpectSprite("Game", Format("fire_{0:00}", frame));
}

TEST(ArtNames, EveryPackHasBothBackgroundBandsAtFullWidth) {
  for (int pack = 1; pack <= 8; ++pack) {
    for (const char* band : {"bg_top_{0:00}", "bg_bottom_{0:00}"}) {
      auto size = Sprite("Textures", Format(band, pack));
      ASSERT_TRUE(size) << Format(band, pack);
      // Only the width is fixed; the bands may have any height.
      EXPECT_EQ(size->width, 1080) << Format(band, pack);
    }
  }
}

TEST(ArtNames, EverySvgInTheArtFoldersHasAUsableRoot) {
  // Counting the files makes the test fail when the walk finds no SVG at all, instead of passing
  // without a check.
  int files = 0;
  for (const auto& dir : std::filesystem::directory_iterator(arttest::ArtDir())) {
    if (!dir.is_directory()) continue;
    // Only files directly inside each art folder are visited, not deeper ones.
    for (const auto& file : arttest::FilesWithExtension(dir.path(), ".svg")) {
      ++files;
      auto size = arttest::ReadSvgSize(file);
      ASSERT_TRUE(size) << file;
      EXPECT_LE(size->width, 2048) << file;  // must fit an atlas page
      EXPECT_LE(size->height, 2048) << file;
      if (size->border) {
        // Must be fatal, since the next lines index all four values.
        ASSERT_EQ(size->border->size(), 4u) << file;
        // Borders are ordered left, top, right, bottom, so 0 and 2 share the width and 1 and 3 the
        // height. Here they may use up the whole size.
        EXPECT_LE((*size->border)[0] + (*size->border)[2], size->width) << file;
        EXPECT_LE((*size->border)[1] + (*size->border)[3], size->height) << file;
      }
    }
  }
  EXPECT_GT(files, 0);
}

// The catalogue is written by the data tables; when it is present its picture names must resolve.
TEST(ArtNames, CatalogueSpriteNamesResolveInEveryTheme) {
  const auto csv = std::filesystem::path(FIRELANE_SOURCE_DIR) / "DevResources" / "Excels" / "TileInfo.csv";
  if (!std::filesystem::exists(csv)) GTEST_SKIP() << "no tile catalogue in this tree yet";
  std::ifstream in(csv);
  int rows = 0;
  for (std::string line; std::getline(in, line);) {
    // On lines ending in CRLF, getline leaves the '\r', which would otherwise stick to the last
    // field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> f;
    std::stringstream s(line);
    for (std::string part; std::getline(s, part, ',');) f.push_back(part);
    // The order matters: the size test protects the indexing of f[0] here and f[6] and f[7] below,
    // and the digit test keeps stoi from throwing on a heading row. Ids of 0 are passed over.
    if (f.size() < 10 || f[0].empty() || !std::isdigit(static_cast<unsigned char>(f[0][0])) || std::stoi(f[0]) <= 0) continue;
    ++rows;
    // Column 6 is a pattern filled in with the set, so each row needs eight tile sprites. Column 7
    // is used as it stands and may be empty.
    for (int atlas = 0; atlas < 4; ++atlas)
      for (int set = 0; set < 2; ++set) ExpectSprite(Format("Tiles{0}", atlas), Format(f[6], set));
    if (!f[7].empty()) ExpectSprite("Game", f[7]);
  }
  // A catalogue that exists but has no usable row fails rather than passing unchecked.
  EXPECT_GT(rows, 0);
}

/*
 * Writes small SVG files into a temporary folder, runs the packer on them and loads the result
 * through the engine's own atlas and texture classes, so that writer and reader are tested
 * together. BuildAtlas is tried on one folder of art and BuildAll on a tree of such folders, while
 * ParseBorder is tested on plain strings. The fixture gives each test its own folder, so no output
 * carries over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "AtlasPacker.h"
#include "platform/ui/UIAtlas.h"

namespace fs = std::filesystem;

namespace {

class AtlasPack : public ::testing::Test {
 protected:
  AtlasPack() {
    // An ofstream does not create folders, so this one has to exist before Write is called.
    fs::create_directories(dir / "art");
  }
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the packer reads it.
  void Write(const std::string& name, const std::string& svg) { std::ofstream(dir / "art" / name) << svg; }
  // RGBA at a pixel of a loaded texture.
  static std::array<int, 4> At(const engine::Texture& t, int x, int y) {
    // Pixels lie row by row at four bytes each: in a texture 10 wide, pixel (2, 1) starts at byte
    // (10 + 2) * 4 = 48.
    const uint8_t* p = &t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  // Must be declared before dir, which is initialised from its path.
  testsupport::TempDir tmp{"atlas-pack"};
  fs::path dir = tmp.path();
};

TEST_F(AtlasPack, TwoSvgsBecomeTwoSpritesAtTheirDeclaredSizes) {
  Write("red_box.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="20" data-border="4,5,6,7">)"
        R"(<rect width="30" height="20" fill="#ff0000"/></svg>)");
  // The viewBox is a quarter of the declared size, so the drawing has to be scaled by 4 to fill 64
  // by 48. The far corner pixel checked below would not be blue otherwise.
  Write("blue_bar.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="48" viewBox="0 0 16 12">)"
        R"(<rect width="16" height="12" fill="#0000ff"/></svg>)");
  // A file that is not an SVG must not become a sprite; the count of two below depends on it.
  Write("notes.txt", "not art");
  std::string error;
  ASSERT_TRUE(atlaspack::BuildAtlas(dir / "art", "Pair", dir / "out", error)) << error;

  auto atlas = engine::UIAtlas::LoadFiles("Pair", (dir / "out/Pair.png").string(), (dir / "out/Pair.json").string());
  ASSERT_TRUE(atlas);
  ASSERT_EQ(atlas->sprites().size(), 2u);
  const engine::UISpriteData* red = atlas->GetSprite("red_box");
  const engine::UISpriteData* blue = atlas->GetSprite("blue_bar");
  ASSERT_TRUE(red && blue);
  EXPECT_EQ(red->width, 30);
  EXPECT_EQ(red->height, 20);
  EXPECT_EQ(blue->width, 64);
  EXPECT_EQ(blue->height, 48);
  EXPECT_EQ((std::array<int, 4>{red->borderLeft, red->borderTop, red->borderRight, red->borderBottom}),
            (std::array<int, 4>{4, 5, 6, 7}));
  EXPECT_FALSE(blue->hasBorder());

  // The pixels at each sprite's rectangle are that sprite's, and the two do not overlap.
  const engine::Texture& t = *atlas->texture();
  EXPECT_EQ(At(t, red->x, red->y), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(At(t, red->x + 29, red->y + 19), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(At(t, blue->x + 63, blue->y + 47), (std::array<int, 4>{0, 0, 255, 255}));
  // Two rectangles are apart when, on either axis, one ends no later than the other starts;
  // touching edges count as apart.
  const bool apart = red->x + red->width <= blue->x || blue->x + blue->width <= red->x ||
                     red->y + red->height <= blue->y || blue->y + blue->height <= red->y;
  EXPECT_TRUE(apart);
  EXPECT_LE(red->x + red->width, t.width());
  EXPECT_LE(blue->y + blue->height, t.height());
}

TEST_F(AtlasPack, EmptyOrMissingArtBuildsNothingAndBadSvgFails) {
  // Having nothing to build is a success: both a missing folder and an empty one return 0.
  EXPECT_EQ(atlaspack::BuildAll(dir / "no_such_folder", dir / "out"), 0);
  fs::create_directories(dir / "art" / "Empty");
  EXPECT_EQ(atlaspack::BuildAll(dir / "art", dir / "out"), 0);
  EXPECT_FALSE(fs::exists(dir / "out" / "Atlas" / "Empty.png"));

  fs::create_directories(dir / "art" / "Broken");
  std::ofstream(dir / "art" / "Broken" / "bad.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect";
  fs::create_directories(dir / "art" / "Textures");
  std::ofstream(dir / "art" / "Textures" / "bg.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="34"><rect width="12" height="34" fill="#00ff00"/></svg>)";
  // The broken folder counts as one failure, yet the Textures folder is still built in the same
  // run, as a PNG for each SVG.
  EXPECT_EQ(atlaspack::BuildAll(dir / "art", dir / "out"), 1);
  auto bg = engine::Texture::LoadPng((dir / "out" / "Textures" / "bg.png").string());
  ASSERT_TRUE(bg);
  EXPECT_EQ(bg->width(), 12);
  EXPECT_EQ(bg->height(), 34);
}

TEST(AtlasBorder, ParsesOnlyTheRootElement) {
  int b[4] = {};
  EXPECT_TRUE(atlaspack::ParseBorder(R"(<svg width="9" data-border="1, 2,3 ,4"><g/></svg>)", b));
  // Weighting the values by powers of ten checks all four and their order at once: 1 + 20 + 300 +
  // 4000 = 4321. It also shows that spaces around the numbers are accepted.
  EXPECT_EQ(b[0] + b[1] * 10 + b[2] * 100 + b[3] * 1000, 4321);
  EXPECT_FALSE(atlaspack::ParseBorder(R"(<svg width="9"><g data-border="1,2,3,4"/></svg>)", b));
  EXPECT_FALSE(atlaspack::ParseBorder(R"(<svg data-border="1,2">)", b));
}

}  // namespace

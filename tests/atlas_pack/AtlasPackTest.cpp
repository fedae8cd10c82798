/*
 * Packs small SVG drawings written by the tests into a temporary folder, then reads the results
 * back as the game would, through the UI atlas and texture loaders. The checks cover sizes,
 * borders, pixels and sprite places. Another test compares the art description made for the web
 * page with the atlas layout on disk, so the atlases must be built before that description is
 * written. The last one checks border parsing alone, without files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "TempDir.h"
#include "AtlasPacker.h"
#include "PageArt.h"
#include "platform/ui/UIAtlas.h"

namespace fs = std::filesystem;

namespace {

// Each test works in its own temporary folder, with art as the source and out, beside it, for what
// is built.
class AtlasPack : public ::testing::Test {
 protected:
  AtlasPack() {
    fs::create_directories(dir / "art");
  }
  // The stream is a temporary, so the file is flushed and closed by the end of the statement and
  // ready for the packer.
  void Write(const std::string& name, const std::string& svg) { std::ofstream(dir / "art" / name) << svg; }
  // RGBA at a pixel of a loaded texture.
  static std::array<int, 4> At(const engine::Texture& t, int x, int y) {
    // Pixels are four bytes each, row after row without gaps: in a texture 100 wide, pixel (2, 1)
    // starts at (1 * 100 + 2) * 4 = 408. The coordinates are not checked.
    const uint8_t* p = &t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  testsupport::TempDir tmp{"atlas-pack"};
  fs::path dir = tmp.path();
};

TEST_F(AtlasPack, TwoSvgsBecomeTwoSpritesAtTheirDeclaredSizes) {
  Write("red_box.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="20" data-border="4,5,6,7">)"
        R"(<rect width="30" height="20" fill="#ff0000"/></svg>)");
  // The viewBox is 16 x 12 while the declared size is 64 x 48, so the drawing must be scaled by 4
  // and the declared size must win.
  Write("blue_bar.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="48" viewBox="0 0 16 12">)"
        R"(<rect width="16" height="12" fill="#0000ff"/></svg>)");
  Write("notes.txt", "not art");
  std::string error;
  ASSERT_TRUE(atlaspack::BuildAtlas(dir / "art", "Pair", dir / "out", error)) << error;

  auto atlas = engine::UIAtlas::LoadFiles("Pair", (dir / "out/Pair.png").string(), (dir / "out/Pair.json").string());
  ASSERT_TRUE(atlas);
  ASSERT_EQ(atlas->sprites().size(), 2u);
  const engine::UISpriteData* red = atlas->GetSprite("red_box");
  const engine::UISpriteData* blue = atlas->GetSprite("blue_bar");
  // Both pointers are used without further checks from here on, so the test stops if either sprite
  // is missing.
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
  // The last pixel inside the 30 x 20 box, so a drawing that falls short at the far corner is
  // noticed.
  EXPECT_EQ(At(t, red->x + 29, red->y + 19), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(At(t, blue->x + 63, blue->y + 47), (std::array<int, 4>{0, 0, 255, 255}));
  // Two rectangles are apart when one ends at or before the other's start on either axis. Touching
  // edges count as apart.
  const bool apart = red->x + red->width <= blue->x || blue->x + blue->width <= red->x ||
                     red->y + red->height <= blue->y || blue->y + blue->height <= red->y;
  EXPECT_TRUE(apart);
  EXPECT_LE(red->x + red->width, t.width());
  EXPECT_LE(blue->y + blue->height, t.height());
}

TEST_F(AtlasPack, EmptyOrMissingArtBuildsNothingAndBadSvgFails) {
  // A missing folder and an empty one both count as success, with result 0 and no atlas written.
  EXPECT_EQ(atlaspack::BuildAll(dir / "no_such_folder", dir / "out"), 0);
  fs::create_directories(dir / "art" / "Empty");
  EXPECT_EQ(atlaspack::BuildAll(dir / "art", dir / "out"), 0);
  EXPECT_FALSE(fs::exists(dir / "out" / "Atlas" / "Empty.png"));

  fs::create_directories(dir / "art" / "Broken");
  // The rect is never closed, so the file cannot be parsed as XML.
  std::ofstream(dir / "art" / "Broken" / "bad.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect";
  fs::create_directories(dir / "art" / "Textures");
  std::ofstream(dir / "art" / "Textures" / "bg.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="34"><rect width="12" height="34" fill="#00ff00"/></svg>)";
  // One broken folder makes the result 1, but the texture beside it must still be built, as the
  // next lines check.
  EXPECT_EQ(atlaspack::BuildAll(dir / "art", dir / "out"), 1);
  auto bg = engine::Texture::LoadPng((dir / "out" / "Textures" / "bg.png").string());
  ASSERT_TRUE(bg);
  EXPECT_EQ(bg->width(), 12);
  EXPECT_EQ(bg->height(), 34);
}

// What the page draws must be what the packer drew: each SVG at its sprite's rectangle.
TEST_F(AtlasPack, ThePageArtHasEachSvgAtItsSpritesPlace) {
  const fs::path art = dir / "art";
  // Writes a one-colour SVG and replaces any file of that name. The tests below use this to change
  // the art after it was built.
  auto put = [&](const fs::path& file, int w, int h, const std::string& fill) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
                        << "\"><rect width=\"" << w << "\" height=\"" << h << "\" fill=\"" << fill << "\"/></svg>";
  };
  put(art / "Pair" / "a.svg", 30, 20, "#f00");
  put(art / "Pair" / "b.svg", 64, 48, "#00f");
  put(art / "Other" / "c.svg", 8, 8, "#0f0");
  put(art / "Textures" / "bg.svg", 12, 34, "#ff0");
  ASSERT_EQ(atlaspack::BuildAll(art, dir / "out"), 0);
  // Writes the page art and returns the error, or an empty string on success. The caller's j is
  // replaced only on success, so after a refusal it still holds the last good result.
  auto page = [&](nlohmann::json& j) {
    std::string error;
    const bool ok = atlaspack::WritePageArt(art, dir / "out", "/built", "^(Atlas/Pair|Textures/)", dir / "art.json", error);
    std::ifstream in(dir / "art.json");
    std::stringstream text;
    text << in.rdbuf();
    if (ok) j = nlohmann::json::parse(text.str());
    return ok ? std::string() : error;
  };
  nlohmann::json j;
  ASSERT_EQ(page(j), "");
  ASSERT_EQ(j["images"].size(), 2u);  // an atlas the expression leaves out is not drawn by the page
  const nlohmann::json& pair = j["images"][0];
  EXPECT_EQ(pair["path"], "/built/Atlas/Pair.png");
  EXPECT_TRUE(pair["extrude"].get<bool>());
  std::ifstream layoutFile(dir / "out" / "Atlas" / "Pair.json");
  const nlohmann::json layout = nlohmann::json::parse(layoutFile);
  EXPECT_EQ(pair["width"], layout["width"]);
  EXPECT_EQ(pair["height"], layout["height"]);
  ASSERT_EQ(pair["sprites"].size(), 2u);
  // Both lists must be in the same order, a.svg before b.svg, so index 0 is the red drawing and
  // index 1 the blue one.
  for (size_t i = 0; i < 2; ++i) {
    const auto& s = pair["sprites"][i];
    const auto& l = layout["sprites"][i];
    EXPECT_EQ((std::array<int, 4>{s["x"], s["y"], s["width"], s["height"]}),
              (std::array<int, 4>{l["x"], l["y"], l["width"], l["height"]}));
    EXPECT_NE(s["svg"].get<std::string>().find(i == 0 ? "#f00" : "#00f"), std::string::npos);
  }
  const nlohmann::json& bg = j["images"][1];
  EXPECT_EQ(bg["path"], "/built/Textures/bg.png");
  EXPECT_FALSE(bg["extrude"].get<bool>());
  // A texture is an image with one drawing, placed at its origin.
  EXPECT_EQ((std::array<int, 4>{bg["width"], bg["height"], bg["sprites"][0]["x"], bg["sprites"][0]["y"]}),
            (std::array<int, 4>{12, 34, 0, 0}));

  // A change of the art is a new version; a layout older than the art is refused.
  const std::string version = j["version"];
  EXPECT_EQ(version.size(), 16u);
  // Only the colour changes, so the built layout still fits and no new build is needed, yet the
  // version must differ.
  put(art / "Textures" / "bg.svg", 12, 34, "#fe0");
  ASSERT_EQ(page(j), "");
  EXPECT_NE(j["version"], version);
  // The drawing is now 50 high while the built layout says 48.
  put(art / "Pair" / "b.svg", 64, 50, "#00f");
  EXPECT_NE(page(j).find("older than the art"), std::string::npos);
  // Restores the packed size first, so that the new d.svg is the only reason left for the refusal.
  put(art / "Pair" / "b.svg", 64, 48, "#00f");
  put(art / "Pair" / "d.svg", 4, 4, "#000");
  EXPECT_NE(page(j).find("older than the art"), std::string::npos);
}

TEST(AtlasBorder, ParsesOnlyTheRootElement) {
  int b[4] = {};
  EXPECT_TRUE(atlaspack::ParseBorder(R"(<svg width="9" data-border="1, 2,3 ,4"><g/></svg>)", b));
  // Gives each border its own decimal digit: 1 + 20 + 300 + 4000 = 4321, so a swapped or wrong
  // value changes the sum. The spaces around the commas must not matter.
  EXPECT_EQ(b[0] + b[1] * 10 + b[2] * 100 + b[3] * 1000, 4321);
  // The border stands on a child element here, and the root has none.
  EXPECT_FALSE(atlaspack::ParseBorder(R"(<svg width="9"><g data-border="1,2,3,4"/></svg>)", b));
  // Two numbers are not a border; all four are needed.
  EXPECT_FALSE(atlaspack::ParseBorder(R"(<svg data-border="1,2">)", b));
}

}  // namespace

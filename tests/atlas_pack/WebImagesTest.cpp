#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "WebImages.h"
#include "AtlasPacker.h"
#include "platform/render/Texture.h"

namespace fs = std::filesystem;

namespace {

std::array<int, 4> At(const engine::Texture& t, int x, int y) {
  const uint8_t* p = &t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

class WebImages : public ::testing::Test {
 protected:
  // An SVG drawn to a PNG at its own size, through the packer's texture path.
  fs::path Png(const std::string& name, const std::string& body, int w = 64, int h = 64) {
    const fs::path svg = dir / (name + ".svg");
    std::ofstream(svg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\">"
                       << body << "</svg>";
    std::string error;
    EXPECT_TRUE(atlaspack::BuildTexture(svg, dir / (name + ".png"), error)) << error;
    return dir / (name + ".png");
  }
  testsupport::TempDir tmp{"web-images"};
  fs::path dir = tmp.path();
};

TEST_F(WebImages, AnIconIsTheArtCentredOnItsBackground) {
  std::ofstream(dir / "truck.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)"
                                      R"(<rect width="200" height="100" fill="#ff0000"/></svg>)";
  std::string error;
  ASSERT_TRUE(atlaspack::BuildIcon(dir / "truck.svg", 100, 0.5, 0x1b1530, dir / "icon.png", error)) << error;
  const auto icon = engine::Texture::LoadPng((dir / "icon.png").string());
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width(), 100);
  EXPECT_EQ(icon->height(), 100);
  // Half the side wide, so 50 x 25 in the middle; the rest is the opaque background.
  EXPECT_EQ(At(*icon, 50, 50), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(At(*icon, 26, 38), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(At(*icon, 50, 36), (std::array<int, 4>{0x1b, 0x15, 0x30, 255}));
  EXPECT_EQ(At(*icon, 23, 50), (std::array<int, 4>{0x1b, 0x15, 0x30, 255}));
  EXPECT_EQ(At(*icon, 0, 0), (std::array<int, 4>{0x1b, 0x15, 0x30, 255}));
  EXPECT_FALSE(atlaspack::BuildIcon(dir / "missing.svg", 100, 0.5, 0, dir / "no.png", error));
}

TEST_F(WebImages, SimilarityFindsAFlawTheMeanHides) {
  const std::string art = R"(<rect width="64" height="64" fill="#3060c0"/><circle cx="32" cy="32" r="20" fill="#ffd23f"/>)";
  const fs::path ref = Png("ref", art);
  atlaspack::Similarity s;
  std::string error;
  ASSERT_TRUE(atlaspack::Compare(ref, Png("same", art), s, error)) << error;
  EXPECT_DOUBLE_EQ(s.mean, 1);
  EXPECT_DOUBLE_EQ(s.worst, 1);
  // A small spot: most windows are untouched, so the mean stays high and the worst falls.
  ASSERT_TRUE(atlaspack::Compare(ref, Png("spot", art + R"(<rect x="4" y="4" width="4" height="4" fill="#000"/>)"), s, error));
  EXPECT_GT(s.mean, 0.97);
  EXPECT_LT(s.worst, 0.5);
  // A changed picture fails both.
  ASSERT_TRUE(atlaspack::Compare(ref, Png("other", R"(<rect width="64" height="64" fill="#c03030"/>)"), s, error));
  EXPECT_LT(s.mean, 0.9);
  EXPECT_FALSE(atlaspack::Compare(ref, Png("small", art, 32, 32), s, error));
  EXPECT_FALSE(atlaspack::Compare(ref, dir / "missing.png", s, error));
}

// Another renderer's anti-aliasing is like the same art an eighth of a pixel away: no one sees it,
// yet every edge pixel of a curve changes. At a screen's softness it passes; a shape gone does not.
TEST_F(WebImages, AtAScreensSoftnessAnEdgesAntiAliasingPassesAndAMissingShapeFails) {
  const std::string ground = R"(<rect width="64" height="64" fill="#3060c0"/>)";
  const std::string art = R"(<circle cx="32" cy="32" r="20" fill="#ffd23f"/>)"
                          R"(<path d="M6,58 Q32,40 58,58" fill="none" stroke="#fff" stroke-width="2"/>)";
  const std::string dot = R"(<circle cx="32" cy="32" r="2" fill="#c03030"/>)";
  const fs::path ref = Png("ref", ground + art + dot);
  const fs::path moved = Png("moved", ground + "<g transform=\"translate(0.125 0.125)\">" + art + dot + "</g>");
  const fs::path missing = Png("missing", ground + art);
  atlaspack::Similarity plain, display;
  std::string error;
  ASSERT_TRUE(atlaspack::Compare(ref, moved, plain, error)) << error;
  ASSERT_TRUE(atlaspack::Compare(ref, moved, display, error, true)) << error;
  EXPECT_LT(plain.worst, 0.95);
  EXPECT_GT(display.worst, 0.95);
  EXPECT_GT(display.mean, 0.995);
  ASSERT_TRUE(atlaspack::Compare(ref, missing, display, error, true)) << error;
  EXPECT_LT(display.worst, 0.5);
  ASSERT_TRUE(atlaspack::Compare(ref, Png("same", ground + art + dot), display, error, true)) << error;
  EXPECT_DOUBLE_EQ(display.worst, 1);
}

}  // namespace

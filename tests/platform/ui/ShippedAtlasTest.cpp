// The atlases and textures as the build ships them: each opens at its sheet's size from the
// header alone and decodes to exactly that size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/render/ResourceFiles.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UITexture.h"

namespace {

TEST(ShippedAtlas, EveryAtlasOpensAtItsSheetSizeAndDecodes) {
  namespace fs = std::filesystem;
  // One known atlas is looked up only to find the directory. The loop then takes whatever .json
  // tables lie beside it, so a newly built atlas is covered without being listed here.
  const auto anyJson = engine::ResourceFiles::Find("Atlas/UI.json");
  ASSERT_TRUE(anyJson) << "the art is not built";
  int atlases = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(*anyJson).parent_path())) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    std::ifstream in(entry.path());
    const auto table = nlohmann::json::parse(in);
    // Emptied for each atlas so that Get opens it afresh and the holdsPixels check below starts
    // from an undecoded texture.
    engine::UIAtlas::ClearCache();
    auto atlas = engine::UIAtlas::Get(name);
    ASSERT_TRUE(atlas);
    EXPECT_NE(atlas->texture()->name().find(".webp"), std::string::npos) << "ships as WebP";
    EXPECT_EQ(atlas->texture()->width(), table["width"].get<int>());
    EXPECT_EQ(atlas->texture()->height(), table["height"].get<int>());
    // Must stay ahead of the pixels() call, which asks for the decoded data. The size checks above
    // therefore run while no pixels are held.
    EXPECT_FALSE(atlas->texture()->holdsPixels());
    EXPECT_EQ(atlas->texture()->pixels().size(),
              static_cast<size_t>(table["width"].get<int>()) * table["height"].get<int>() * 4);
    ++atlases;
  }
  // Without a minimum count the test would also pass on a directory with hardly any tables.
  EXPECT_GE(atlases, 5);
  engine::UIAtlas::ClearCache();
  auto bg = engine::UITexture::LoadTexture("bg_top_01");
  ASSERT_TRUE(bg);
  EXPECT_GT(bg->width(), 0);
  EXPECT_EQ(bg->pixels().size(), static_cast<size_t>(bg->width()) * bg->height() * 4);
}

}  // namespace

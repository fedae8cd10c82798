/*
 * Checks where a resource comes from when a bundle and the built-in folder can both supply it, and
 * how the colour and atlas managers live and die with their scene node. The fixture writes one
 * text per source, "built-in" and "bundled", so the loaded text itself tells which source
 * answered. ResourceManager is a single shared instance, so registrations have to be cleared
 * around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ResourceRootScope.h"
#include "TempDir.h"
#include "TestSupport.h"
#include "common/AtlasManager.h"
#include "common/ColorManager.h"
#include "common/ResourceManager.h"
#include "platform/core/Scene.h"
#include "platform/resources/ResourceRoots.h"
#include "platform/resources/TextAsset.h"

namespace fs = std::filesystem;
using namespace firelane;

namespace {

class ResourceManagerTest : public testsupport::EngineTest {
 protected:
  // Runs after the members are set up, so the temporary folder exists and the resource root
  // already points into it. Unloading here as well as in the destructor keeps out bundles
  // registered elsewhere in the process.
  ResourceManagerTest() {
    Put("builtin/CSV/TileInfo.bytes", "built-in");
    Put("bundle/Packed/TileTable.txt", "bundled");
    rm.UnloadBundles();
  }
  ~ResourceManagerTest() override {
    rm.UnloadBundles();
  }
  void Put(const std::string& rel, const std::string& content) {
    fs::create_directories((base / rel).parent_path());
    std::ofstream(base / rel) << content;
  }
  std::string Load(const std::string& path) {
    auto t = std::dynamic_pointer_cast<engine::TextAsset>(rm.LoadResource(path, engine::AssetType::Text));
    return t ? t->text() : "<none>";
  }
  std::shared_ptr<engine::AssetBundle> Bundle() { return engine::AssetBundle::LoadFromFolder((base / "bundle").string()); }

  // The order of these members matters: base is taken from tmp, and roots is built from base.
  // Destruction runs backwards, so the root is released before the folder goes.
  testsupport::TempDir tmp{"rm"};
  fs::path base = tmp.path();
  testsupport::ResourceRootScope roots{{(base / "builtin").string()}};
  ResourceManager& rm = ResourceManager::Inst();
};

TEST_F(ResourceManagerTest, BuiltInResourcesWithoutBundles) {
  EXPECT_EQ(rm.GetBundleCount(), 0);
  EXPECT_EQ(Load("CSV/TileInfo"), "built-in");
  EXPECT_EQ(Load("CSV/Nothing"), "<none>");
}

TEST_F(ResourceManagerTest, ABundleUnderTheLowerCasePathIsPreferred) {
  rm.AddBundle("Packed/TileTable", "csv/tileinfo", 1, Bundle());
  EXPECT_EQ(Load("CSV/TileInfo"), "bundled");
  // Registered in mixed case, the key is never found by the lower-cased lookup.
  rm.UnloadBundles();
  rm.AddBundle("Packed/TileTable", "CSV/TileInfo", 1, Bundle());
  EXPECT_EQ(Load("CSV/TileInfo"), "built-in");
}

TEST_F(ResourceManagerTest, FallsBackWithoutABundleOrTheNamedAsset) {
  rm.AddBundle("Packed/TileTable", "csv/tileinfo", 1, nullptr);
  EXPECT_EQ(Load("CSV/TileInfo"), "built-in");
  // The bundle is present this time but has no asset of that name. This replaces the entry
  // registered above, as the path is the key.
  rm.AddBundle("Packed/Missing", "csv/tileinfo", 2, Bundle());
  EXPECT_EQ(Load("CSV/TileInfo"), "built-in");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ResourceManagerTest, RegisteringAPathTwiceKeepsOneEntryWithTheLastValues) {
  rm.AddBundle("first", "csv/tileinfo", 1, nullptr);
  // Kept in a variable because Bundle() loads anew on each call, and the check below compares the
  // very same pointer.
  auto b = Bundle();
  rm.AddBundle("Packed/TileTable", "csv/tileinfo", 7, b);
  EXPECT_EQ(rm.GetBundleCount(), 1);
  const auto* info = rm.GetBundle("csv/tileinfo");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->version, 7);
  EXPECT_EQ(info->name, "Packed/TileTable");
  EXPECT_EQ(info->bundle, b);
  rm.AddBundle("x", "other", 1, nullptr);
  EXPECT_EQ(rm.GetBundleCount(), 2);
}

TEST_F(ResourceManagerTest, UnloadBundlesUnloadsWhatTheyGaveAndEmptiesTheMap) {
  rm.AddBundle("Packed/TileTable", "csv/tileinfo", 1, Bundle());
  auto asset = rm.LoadResource("CSV/TileInfo", engine::AssetType::Text);
  ASSERT_TRUE(asset && asset->isLoaded());
  // The caller's pointer stays valid but its asset is no longer loaded, so holding an asset does
  // not protect it from unloading.
  rm.UnloadBundles();
  EXPECT_FALSE(asset->isLoaded());
  EXPECT_EQ(rm.GetBundleCount(), 0);
  EXPECT_EQ(Load("CSV/TileInfo"), "built-in");
}

using ColorManagerTest = testsupport::EngineTest;

TEST_F(ColorManagerTest, ColoursRepeatPerChannel) {
  const engine::Color a{1, 0, 0}, b{0, 1, 0}, c{0, 0, 1};
  engine::Node* n = scene().CreateNode("Colors");
  ColorManager* cm = nullptr;
  {
    // Holds back the component's start-up check until the list is filled. Without the scope, as in
    // the empty-list test below, an empty list is reported as soon as the component is added.
    engine::Scene::BuildScope build(scene());
    cm = n->AddComponent<ColorManager>();
    cm->m_levelColor = {a, b, c};
  }
  EXPECT_EQ(ColorManager::Inst(), cm);
  struct Case {
    int channel;
    engine::Color colour;
  } cases[] = {{1, a}, {4, a}, {7, a}, {2, b}, {3, c}, {6, c}, {0, c}, {-2, a}};
  // Channels count from 1, so the index is channel - 1 wrapped into 0 to 2: channel 4 gives 3,
  // wrapped to 0, and channel 0 gives -1, wrapped to 2. A bare % would leave -1 negative.
  for (auto& k : cases) EXPECT_EQ(cm->GetColor(k.channel), k.colour) << k.channel;
  EXPECT_TRUE(log.lines().empty());
  scene().DestroyImmediate(n);
  EXPECT_EQ(ColorManager::Inst(), nullptr);
}

TEST_F(ColorManagerTest, AnEmptyListIsReportedAtCreationAndGivesWhite) {
  engine::Node* n = scene().CreateNode("Colors");
  ColorManager* cm = n->AddComponent<ColorManager>();
  EXPECT_EQ(log.Count("[ColorManager] Error ColorManager Empty"), 1);
  EXPECT_EQ(cm->GetColor(1), engine::Color::white());
  AtlasManager* am = nullptr;
  {
    engine::Scene::BuildScope build(scene());
    am = n->AddComponent<AtlasManager>();
    am->m_goTiles = {engine::UIAtlas::Create("Tiles0", nullptr, {}), engine::UIAtlas::Create("Tiles1", nullptr, {})};
  }
  EXPECT_EQ(AtlasManager::Inst(), am);
  ASSERT_EQ(am->tiles().size(), 2u);
  EXPECT_EQ(am->tiles()[1]->name(), "Tiles1");
  scene().DestroyImmediate(n);
  EXPECT_EQ(AtlasManager::Inst(), nullptr);
}

}  // namespace

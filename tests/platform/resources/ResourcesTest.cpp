/*
 * Checks how a resource name without extension is turned into an asset. The tests write small
 * files into a temporary folder, point the resource roots at it, and compare what Resources::Load,
 * ResourceFile and AssetBundle return. Roots and registered loaders are reached through static
 * calls, so they outlast a single test: the fixture resets the roots when it is destroyed, and the
 * loader test unregisters what it registered. A missing or unusable resource is expected to come
 * back as null or an empty optional, not as an exception.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "TempDir.h"
#include "platform/resources/AssetBundle.h"
#include "platform/resources/ResourceFile.h"
#include "platform/resources/ResourceRoots.h"
#include "platform/resources/Resources.h"
#include "platform/resources/TextAsset.h"

namespace fs = std::filesystem;

namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() {
  }
  ~ResourcesTest() override { engine::ResourceRoots::ResetRoots(); }
  // Creates the parent folders first, because an ofstream does not make them. Binary mode keeps
  // the bytes exactly as given, which the byte-order-mark test needs.
  std::string Put(const std::string& rel, const std::string& content) {
    const fs::path p = base / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }
  static std::string Text(const std::shared_ptr<engine::Asset>& a) {
    auto* t = dynamic_cast<engine::TextAsset*>(a.get());
    return t ? t->text() : "<none>";
  }
  // Must stay declared before base, which is initialised from its path.
  testsupport::TempDir tmp{"res"};
  fs::path base = tmp.path();
};

TEST_F(ResourcesTest, DefaultRootsPutTheEnvironmentFirstThenBuildThenSource) {
  const char* old = std::getenv("FIRELANE_RESOURCES");
  // Copied into a string before the loop, because setenv and unsetenv may invalidate the pointer
  // that getenv returned.
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  const std::string source = std::string(FIRELANE_SOURCE_DIR) + "/resources";
  // A null env means the variable is unset. Entries are split at colons and empty pieces are
  // dropped: ":/x::" leaves just "/x", followed by the two default roots.
  struct Case {
    const char* env;
    std::vector<std::string> roots;
  } cases[] = {
      {nullptr, {FIRELANE_BUILD_RESOURCES, source}},
      {"/x:/y", {"/x", "/y", FIRELANE_BUILD_RESOURCES, source}},
      {":/x::", {"/x", FIRELANE_BUILD_RESOURCES, source}},
  };
  for (auto& c : cases) {
    if (c.env)
      setenv("FIRELANE_RESOURCES", c.env, 1);
    else
      unsetenv("FIRELANE_RESOURCES");
    // The environment is changed first and the roots reset after it, so that roots() reflects this
    // case and not the one before.
    engine::ResourceRoots::ResetRoots();
    EXPECT_EQ(engine::ResourceRoots::roots(), c.roots) << (c.env ? c.env : "(unset)");
  }
  if (saved)
    setenv("FIRELANE_RESOURCES", saved->c_str(), 1);
  else
    unsetenv("FIRELANE_RESOURCES");
  engine::ResourceRoots::ResetRoots();
}

TEST_F(ResourcesTest, PathsResolveRootsFirstThenExtensions) {
  Put("a/CSV/T.txt", "a-txt");
  Put("b/CSV/T.bytes", "b-bytes");
  // U carries the mark after its letter and V before it, so the first must come back whole with
  // four bytes and the second as the single letter "v". In V the escape ends at BF only because
  // "v" is not a hex digit; a letter from a to f there would be read as part of it.
  Put("b/CSV/U.json", "u\xEF\xBB\xBF");
  Put("b/CSV/V.xml", "\xEF\xBB\xBFv");
  engine::ResourceRoots::SetRoots({(base / "a").string(), (base / "b").string()});
  auto t = engine::Resources::Load("CSV/T", engine::AssetType::Text);
  EXPECT_EQ(Text(t), "a-txt");
  EXPECT_EQ(t->filePath(), (base / "a/CSV/T.txt").string());
  EXPECT_EQ(Text(engine::Resources::Load("CSV/U", engine::AssetType::Text)), "u\xEF\xBB\xBF") << "only a leading mark is dropped";
  EXPECT_EQ(Text(engine::Resources::Load("CSV/V", engine::AssetType::Any)), "v");
  EXPECT_EQ(engine::Resources::Load("CSV/t", engine::AssetType::Text), nullptr) << "paths keep their case";
  EXPECT_EQ(engine::Resources::Load("CSV/T", engine::AssetType::AudioClip), nullptr) << "no audio loader registered";
  // "CSV" names a folder under both roots, not a resource.
  EXPECT_EQ(engine::Resources::Load("CSV", engine::AssetType::Text), nullptr);
}

TEST_F(ResourcesTest, ReadAllAndWriteAllRoundTrip) {
  const std::string path = (base / "x.bin").string();
  // Zero, line feed, carriage return and 255 are included because text handling would cut or
  // change them.
  const std::vector<uint8_t> bytes{0, 1, 2, 255, 10, 13};
  ASSERT_TRUE(engine::ResourceFile::WriteAll(path, bytes));
  EXPECT_EQ(engine::ResourceFile::ReadAll(path), bytes);
  // Writing nothing over the six bytes must leave an empty file. That reads as an empty vector,
  // which is distinct from the nullopt of a missing file.
  ASSERT_TRUE(engine::ResourceFile::WriteAll(path, {}));
  EXPECT_EQ(engine::ResourceFile::ReadAll(path), std::vector<uint8_t>{});
  EXPECT_EQ(engine::ResourceFile::ReadAll((base / "missing").string()), std::nullopt);
}

// A folder where a resource should be had its size taken as a file's (bad_alloc); a FIFO
// waited for a writer. Both are passed over as missing, and the next root is tried.
TEST_F(ResourcesTest, FoldersAndFifosWhereAResourceShouldBeAreNotRead) {
  // The last part of the path becomes a folder too, so root "a" has a folder named T.txt and,
  // below, a FIFO named T.bytes.
  fs::create_directories(base / "a/CSV/T.txt");
  fs::create_directories(base / "a/CSV");
  ASSERT_EQ(::mkfifo((base / "a/CSV/T.bytes").c_str(), 0600), 0);
  Put("b/CSV/T.txt", "b-txt");
  EXPECT_EQ(engine::ResourceFile::ReadAll((base / "a/CSV/T.txt").string()), std::nullopt);
  EXPECT_EQ(engine::ResourceFile::ReadAll((base / "a/CSV/T.bytes").string()), std::nullopt);
  // A character device that never reaches its end, so reading until end of file would not finish.
  EXPECT_EQ(engine::ResourceFile::ReadAll("/dev/zero"), std::nullopt);
  engine::ResourceRoots::SetRoots({(base / "a").string(), (base / "b").string()});
  EXPECT_EQ(Text(engine::Resources::Load("CSV/T", engine::AssetType::Text)), "b-txt");
}

class FakeClip : public engine::Asset {
 public:
  using engine::Asset::Asset;
  engine::AssetType type() const override { return engine::AssetType::AudioClip; }
};

TEST_F(ResourcesTest, RegisteredLoadersServeTheirTypesAndAny) {
  Put("r/Sound/Hit.wav", "RIFF");
  Put("r/Sound/Note.txt", "text");
  engine::ResourceRoots::SetRoots({(base / "r").string()});
  // The file is a .wav and ".wav" is second in the list, so the lookup has to go on after finding
  // no .ogg.
  engine::Resources::RegisterLoader(engine::AssetType::AudioClip, {".ogg", ".wav"},
                                    [](const std::string& p, std::vector<uint8_t>) { return std::make_shared<FakeClip>(p); });
  auto clip = engine::Resources::Load("Sound/Hit", engine::AssetType::AudioClip);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->type(), engine::AssetType::AudioClip);
  EXPECT_EQ(engine::Resources::Load("Sound/Hit", engine::AssetType::Any)->type(), engine::AssetType::AudioClip);
  EXPECT_EQ(engine::Resources::Load("Sound/Note", engine::AssetType::AudioClip), nullptr);
  // Removing the loader also takes its extensions out of Any, so Hit is no longer found, while
  // text still loads.
  engine::Resources::UnregisterLoader(engine::AssetType::AudioClip);
  EXPECT_EQ(engine::Resources::Load("Sound/Hit", engine::AssetType::Any), nullptr);
  EXPECT_NE(engine::Resources::Load("Sound/Note", engine::AssetType::Text), nullptr);
}

TEST_F(ResourcesTest, BundleServesItsFolderAndTakesBackWhatItGave) {
  Put("bundle/CSV/TileInfo.bytes", "from bundle");
  EXPECT_EQ(engine::AssetBundle::LoadFromFolder((base / "nope").string()), nullptr);
  auto bundle = engine::AssetBundle::LoadFromFolder((base / "bundle").string());
  ASSERT_TRUE(bundle);
  auto asset = bundle->LoadAsset("CSV/TileInfo");
  EXPECT_EQ(Text(asset), "from bundle");
  EXPECT_EQ(bundle->LoadAsset("CSV/Missing"), nullptr);
  // With true, the assets already handed out are unloaded as well. The test's pointer stays valid,
  // but its text is now empty.
  bundle->Unload(true);
  EXPECT_FALSE(asset->isLoaded());
  EXPECT_EQ(Text(asset), "");
  EXPECT_EQ(bundle->LoadAsset("CSV/TileInfo"), nullptr);

  auto keep = engine::AssetBundle::LoadFromFolder((base / "bundle").string());
  auto kept = keep->LoadAsset("CSV/TileInfo");
  // With false, the asset given out earlier keeps its content.
  keep->Unload(false);
  EXPECT_TRUE(kept->isLoaded());
  EXPECT_EQ(Text(kept), "from bundle");
}

}  // namespace

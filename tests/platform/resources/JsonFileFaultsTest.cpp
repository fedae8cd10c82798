// JSON data files are outside input: a member of the wrong type or out of range is reported
// with the file and the field, and the file is not used, as if it were missing. Each of these
// once ended the game with an uncaught type_error.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "TestSupport.h"
#include "platform/services/ads/AdsConfig.h"
#include "platform/ui/UIAtlas.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One fault to plant in a good document: the value at the JSON pointer is replaced, and the
// resulting error must contain the field text. The first member only labels the case in a failure
// trace.
struct Case {
  const char* what;
  const char* pointer;
  json value;
  const char* field;  // what the error line names
};

// The console switch is static and outlives a test, so the destructor turns it back on, even when
// an ASSERT leaves the test early. The capture is what the atlas test reads the reported lines
// from.
class JsonFileFaults : public ::testing::Test {
 protected:
  JsonFileFaults() { engine::Log::SetConsoleEnabled(false); }
  ~JsonFileFaults() override { engine::Log::SetConsoleEnabled(true); }
  testsupport::TempDir tmp{"jsonfaults"};
  testsupport::LogCapture log;
};

TEST_F(JsonFileFaults, AnAtlasTableWithAWrongMemberIsNotUsed) {
  const fs::path image = tmp / "A.png";
  // The sheet is a real, readable 32x32 image in every case, so a refusal has to come from the
  // table. Its size is also what the bounds check measures against.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(s);
  ASSERT_EQ(IMG_SavePNG(s, image.c_str()), 0);
  SDL_FreeSurface(s);
  // Sprite b ends at 8 + 24 = 32 across and at 32 down, exactly on the sheet's edges, which must
  // still be accepted.
  const json good = json::parse(R"({"sprites": [{"name": "a", "x": 0, "y": 0, "width": 8, "height": 8},
                                                {"name": "b", "x": 8, "y": 0, "width": 24, "height": 32,
                                                 "border": [1, 2, 3, 4]}]})");
  // Sprites are counted from 0 in the messages. In the last case 9 is a valid x by itself, but 9 +
  // 24 = 33 passes the sheet's width of 32, so the check has to look at the sum.
  const Case cases[] = {
      {"x a string", "/sprites/0/x", "abc", "'x' of sprite 0"},
      {"name a number", "/sprites/1/name", 7, "'name' of sprite 1"},
      {"sprites numbers", "/sprites", json::array({1, 2, 3}), "sprite 0 is not an object"},
      {"sprites an object", "/sprites", json::object(), "'sprites' is not a list"},
      {"border strings", "/sprites/1/border", json::array({"1", "2", "3", "4"}), "'border' of sprite 1"},
      {"border of three", "/sprites/1/border", json::array({1, 2, 3}), "'border' of sprite 1"},
      // Sums of these overflowed int while the sprite was drawn.
      {"x of int max", "/sprites/0/x", 2147483647, "'x' of sprite 0"},
      {"width of int max", "/sprites/1/width", 2147483647, "'width' of sprite 1"},
      {"height negative", "/sprites/1/height", -1, "'height' of sprite 1"},
      {"outside the sheet", "/sprites/1/x", 9, "sprite 1 (b) lies outside the 32x32 sheet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new copy for each case keeps the faults from adding up.
    json j = good;
    j[json::json_pointer(c.pointer)] = c.value;
    const fs::path table = tmp / "A.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadFiles opens it.
    std::ofstream(table) << j.dump();
    // Without this, a line left by the previous case could satisfy the check below.
    log.Clear();
    EXPECT_EQ(engine::UIAtlas::LoadFiles("A", image.string(), table.string()), nullptr);
    EXPECT_TRUE(log.Contains(table.string()) && log.Contains(c.field)) << (log.lines().empty() ? "" : log.lines().back().text);
  }
  // The unchanged table must load from the same paths, which shows that the refusals came from the
  // planted faults. The fourth border number is the bottom one.
  std::ofstream(tmp / "A.json") << good.dump();
  const auto atlas = engine::UIAtlas::LoadFiles("A", image.string(), (tmp / "A.json").string());
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->GetSprite("b")->borderBottom, 4);
}

// FromJson takes a parsed document and returns its error through a string, so this test needs
// neither files nor the log.
TEST_F(JsonFileFaults, AnAdsFileWithAWrongMemberGivesNoSettings) {
  const json good = json::parse(R"({"appId": "app", "bannerUnitId": "b", "interstitialUnitId": "i",
      "rewardedVideoUnitId": "r", "simulator": {"loadDelaySeconds": 0.5, "failureShare": 0.1,
      "failureMessages": ["No fill."], "rewardSeconds": 5, "density": 3, "seed": 4}})");
  // Covers wrong types as well as numbers of the right type that are out of range: the reward of
  // 86400 * 365 = 31,536,000 seconds and the share of 2 are both plain integers.
  const Case cases[] = {
      {"appId a number", "/appId", 5, "'appId'"},
      {"delay a word", "/simulator/loadDelaySeconds", "soon", "'loadDelaySeconds' of simulator"},
      // A delay this long overflowed the SDK thread's deadline and froze the game.
      {"delay of 1e308", "/simulator/loadDelaySeconds", 1e308, "'loadDelaySeconds' of simulator"},
      {"reward of days", "/simulator/rewardSeconds", 86400 * 365, "'rewardSeconds' of simulator"},
      {"share above one", "/simulator/failureShare", 2, "'failureShare' of simulator"},
      {"messages numbers", "/simulator/failureMessages", json::array({1}), "'failureMessages' of simulator"},
      {"seed negative", "/simulator/seed", -3, "'seed' of simulator"},
      {"simulator a list", "/simulator", json::array(), "simulator is not an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json j = good;
    j[json::json_pointer(c.pointer)] = c.value;
    // Declared inside the loop so that each case is judged by its own message.
    std::string error;
    EXPECT_FALSE(engine::ads::AdsConfig::FromJson(j, &error));
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
  }
  // The error argument may be left out. The good document then has to give settings with its own
  // values, such as seed 4.
  const auto config = engine::ads::AdsConfig::FromJson(good);
  ASSERT_TRUE(config);
  EXPECT_EQ(config->simulator.seed, 4u);
  EXPECT_EQ(config->simulator.loadDelaySeconds, 0.5);
}

}  // namespace

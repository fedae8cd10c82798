// Every sprite name the lobby, popups and game screen set exists in the atlas they look in, at the
// size the layouts were drawn for, sliced where the layouts stretch it; and the packed atlas holds it.
#include <gtest/gtest.h>

#include <map>

#include "ArtFiles.h"
#include "common/Format.h"

using arttest::Sprite;
using firelane::Format;

namespace {

// What one sprite must be. A width of 0 turns off the size check against the source drawing, and
// sliced tells whether it must carry borders.
struct Expected {
  std::string atlas;
  int width;
  int height;
  bool sliced;
};

// The contract between the screens' code and the art (docs/art-names.md, "Screens").
std::map<std::string, Expected> ScreenSprites() {
  std::map<std::string, Expected> m;
  // The map is keyed by sprite name alone, so adding a name twice, even for another atlas,
  // replaces the first entry.
  auto add = [&](const std::string& name, const char* atlas, int w, int h, bool sliced = false) {
    m[name] = {atlas, w, h, sliced};
  };
  add("lobby_bg", "Lobby", 720, 1280);
  add("channel_bg", "Lobby", 720, 1280);
  // Two looks and four states for each of 8 packs: 16 channel emblems and 32 level emblems.
  for (int pack = 1; pack <= 8; ++pack) {
    for (int look = 0; look <= 1; ++look) add(Format("ch_emb_{0:00}_{1}", pack, look), "Lobby", 220, 220);
    for (int state = 0; state <= 3; ++state) add(Format("lv_emb_{0:00}_{1}", pack, state), "Lobby", 180, 180);
  }
  for (int man = 1; man <= 3; ++man)
    for (int state = 1; state <= 3; ++state) add(Format("level_face{0}_{1}", man, state), "Lobby", 60, 60);
  add("channel_card", "Lobby", 940, 250, true);
  add("stage_select_ring", "Lobby", 210, 210);
  add("mark_bonus", "Lobby", 64, 64);
  add("title_star_plate", "Lobby", 520, 110, true);
  add("ui_logo", "Lobby", 900, 360);

  add("popup_frame", "UI", 900, 700, true);
  add("popup_title_plate", "UI", 640, 120, true);
  add("popup_dim", "UI", 16, 16);
  add("popup_result_frame_perfect", "UI", 800, 260);
  add("popup_result_frame_clear", "UI", 800, 260);
  for (int man = 1; man <= 3; ++man) add(Format("result_star_{0}", man), "UI", 200, 200);
  add("btn_primary", "UI", 360, 130, true);
  add("btn_secondary", "UI", 360, 130, true);
  add("btn_round", "UI", 140, 140);
  for (const char* icon : {"back", "settings", "undo", "hint", "swap", "restart", "close", "play", "pause", "next", "home",
                           "sound", "vibration"})
    add(std::string("icon_") + icon, "UI", 96, 96);
  add("icon_lock", "UI", 72, 72);
  add("badge_count", "UI", 64, 64);
  add("badge_video", "UI", 72, 64);
  add("switch_on", "UI", 200, 96);
  add("switch_off", "UI", 200, 96);
  add("hud_plate", "UI", 600, 110, true);
  add("ui_plate", "UI", 300, 90, true);
  add("ready_banner", "UI", 1000, 220, true);
  add("start_badge", "UI", 420, 140);
  add("start_badge_bg", "UI", 420, 140);
  add("ui_white", "UI", 0, 0);  // the fader; its size is the code's
  return m;
}

// Looks a sprite up in the built atlas table and returns a copy of its entry, or nothing when the
// table or the name is absent.
std::optional<nlohmann::json> PackedSprite(const std::string& atlas, const std::string& name) {
  // Each atlas table is parsed once and kept for the rest of the process, since the caller asks
  // again for every sprite. A missing file is not remembered.
  static std::map<std::string, nlohmann::json> tables;
  auto it = tables.find(atlas);
  if (it == tables.end()) {
    const auto file = std::filesystem::path(FIRELANE_BUILD_RESOURCES) / "Atlas" / (atlas + ".json");
    if (!std::filesystem::exists(file)) return std::nullopt;
    it = tables.emplace(atlas, arttest::ReadJson(file)).first;
  }
  for (const auto& s : it->second.at("sprites"))
    if (s.at("name") == name) return s;
  return std::nullopt;
}

}  // namespace

TEST(ScreenArt, EveryNameTheScreensSetIsDrawnAtItsSize) {
  for (const auto& [name, want] : ScreenSprites()) {
    SCOPED_TRACE(want.atlas + "/" + name);
    const auto svg = Sprite(want.atlas, name);
    // ASSERT ends the whole test at the first missing sprite, because the lines below dereference
    // the result. The EXPECTs let the other sprites be checked.
    ASSERT_TRUE(svg) << "missing";
    if (want.width > 0) {
      EXPECT_EQ(svg->width, want.width);
      EXPECT_EQ(svg->height, want.height);
    }
    // A sliced sprite without borders would stretch its corners; a simple one with borders is a mistake too.
    EXPECT_EQ(svg->border.has_value(), want.sliced);
    if (svg->border) {
      const auto& b = *svg->border;
      // Borders are ordered left, top, right, bottom, so these two add up across the width. The
      // comparison is strict: at least one pixel has to remain between them to stretch.
      EXPECT_LT(b[0] + b[2], svg->width) << "no stretchable middle column";
      EXPECT_LT(b[1] + b[3], svg->height) << "no stretchable middle row";
    }
  }
}

// Compares the packed table with the source drawing, not with the list above, so a sprite whose
// listed size is 0 has its size checked here too.
TEST(ScreenArt, EveryNameIsInItsPackedAtlasWithItsBorders) {
  for (const auto& [name, want] : ScreenSprites()) {
    SCOPED_TRACE(want.atlas + "/" + name);
    const auto packed = PackedSprite(want.atlas, name);
    ASSERT_TRUE(packed) << "not in the built atlas table";
    const auto svg = Sprite(want.atlas, name);
    ASSERT_TRUE(svg);
    EXPECT_EQ(packed->at("width").get<int>(), svg->width);
    EXPECT_EQ(packed->at("height").get<int>(), svg->height);
    const auto border = packed->at("border").get<std::vector<int>>();
    // The table always has a border entry; a drawing without one must be packed as four zeros.
    EXPECT_EQ(border, svg->border.value_or(std::vector<int>{0, 0, 0, 0}));
  }
}

TEST(ScreenArt, ScreenEffectsExistAndLastAsTheScreensExpect) {
  const auto dir = arttest::ResourceDir() / "Effects";
  // Each effect has its length in seconds and whether it loops. A length of 0 means that it is not
  // checked.
  const std::map<std::string, std::pair<double, bool>> effects = {
      {"ready_sweep", {1.0, false}}, {"perfect_clear", {1.5, false}},
      {"stage_sparkle", {0, true}},  {"result_star_burst", {0, false}}};
  for (const auto& [name, want] : effects) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(std::filesystem::exists(dir / (name + ".json")));
    const auto e = arttest::ReadJson(dir / (name + ".json"));
    EXPECT_EQ(e.at("loop").get<bool>(), want.second);
    if (want.first > 0) {
      // A quarter of a second of slack either way: perfect_clear may last from 1.25 to 1.75.
      EXPECT_NEAR(e.at("duration").get<double>(), want.first, 0.25);
    }
  }
}

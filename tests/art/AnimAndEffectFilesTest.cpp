// Animation states and particle effects parse, follow their documented format, and name only
// sprites that exist in the Game atlas.
#include <gtest/gtest.h>

#include <regex>

#include "ArtFiles.h"

using nlohmann::json;

namespace {
// Both folders are fixed during static initialisation, which works because ResourceDir builds its
// path from a compile-time macro and depends on no other global.
const auto kAnimDir = arttest::ResourceDir() / "Anim";
const auto kEffectDir = arttest::ResourceDir() / "Effects";

// False covers two cases alike: no SVG of that name, and an SVG whose root lacks a positive
// integer width and height.
bool GameSprite(const std::string& name) { return arttest::Sprite("Game", name).has_value(); }

// Keys are [time, values...] with `arity` numbers after the time, times increasing within [0, limit].
void ExpectKeys(const json& keys, size_t arity, double limit, const std::string& where) {
  // A fatal assertion returns from this helper only, so the calling test carries on with its next
  // check.
  ASSERT_TRUE(keys.is_array() && !keys.empty()) << where;
  // Starting below zero lets a first key at time 0 pass. Equal neighbours pass too: 0, 0.5, 0.5 is
  // accepted, while 0, 0.5, 0.4 fails at the third key.
  double last = -1;
  for (const auto& k : keys) {
    // The extra element is the time, so a position key with arity 2 must have three elements.
    ASSERT_TRUE(k.is_array() && k.size() == arity + 1) << where << ": " << k.dump();
    const double t = k[0].get<double>();
    EXPECT_GE(t, last) << where << ": times out of order";
    // The small tolerance keeps a key placed exactly at the end from failing on floating-point
    // rounding.
    EXPECT_LE(t, limit + 1e-6) << where << ": key after the end";
    last = t;
  }
}
}  // namespace

TEST(AnimFiles, EveryStateTheGameNamesExists) {
  std::vector<std::string> states = {"Ani_firetrucks_idle", "Ani_firetrucks_trans", "Ani_firetrucks_water",
                                     "Ani_fireman_00", "Ani_fireman_01", "Ani_fireman_02", "Ani_fire_idle",
                                     "Ani_fire_die", "Ani_fire_building_00_idle", "Ani_fire_building_00_die"};
  // Variant 00 is already in the list above; the two other variants with two kinds each add four
  // names, making 14.
  for (int variant = 1; variant <= 2; ++variant)
    for (const char* kind : {"idle", "die"})
      states.push_back("Ani_fire_building_0" + std::to_string(variant) + "_" + kind);
  for (const auto& s : states) EXPECT_TRUE(std::filesystem::exists(kAnimDir / (s + ".json"))) << s;
}

TEST(AnimFiles, EveryStateIsWellFormedAndReferencesExistingSprites) {
  // A missing folder gives an empty list, so without the next assertion the loop would check
  // nothing and the test would pass.
  const auto files = arttest::FilesWithExtension(kAnimDir, ".json");
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    const json a = arttest::ReadJson(file);
    // The name inside the file must equal the file name without its extension.
    EXPECT_EQ(a.at("name").get<std::string>(), file.stem().string());
    const double length = a.at("length").get<double>();
    EXPECT_GT(length, 0);
    EXPECT_TRUE(a.at("loop").is_boolean());
    // Unlike the EXPECT checks, a fatal failure here ends the whole test and leaves the later
    // files unchecked.
    ASSERT_FALSE(a.at("tracks").empty());
    for (const auto& tr : a.at("tracks")) {
      const std::string path = tr.at("path").get<std::string>();
      // Every channel of a track is optional. The contains test has to come first, because
      // operator[] on a const json must not be given an absent key.
      if (tr.contains("sprite")) {
        ExpectKeys(tr["sprite"], 1, length, path + ".sprite");
        // The sprite name is the element after the time, hence k[1].
        for (const auto& k : tr["sprite"]) EXPECT_TRUE(GameSprite(k[1].get<std::string>())) << k[1];
      }
      if (tr.contains("position")) ExpectKeys(tr["position"], 2, length, path + ".position");
      if (tr.contains("rotation")) ExpectKeys(tr["rotation"], 1, length, path + ".rotation");
      if (tr.contains("scale")) ExpectKeys(tr["scale"], 2, length, path + ".scale");
      if (tr.contains("alpha")) {
        ExpectKeys(tr["alpha"], 1, length, path + ".alpha");
        for (const auto& k : tr["alpha"]) EXPECT_TRUE(k[1] >= 0 && k[1] <= 1) << path;
      }
      // The pivot is a plain pair of fractions rather than a list of timed keys, so ExpectKeys
      // does not apply to it.
      if (tr.contains("pivot")) {
        ASSERT_EQ(tr["pivot"].size(), 2u);
        for (const auto& v : tr["pivot"]) EXPECT_TRUE(v >= 0 && v <= 1) << path;
      }
    }
  }
}

// The fireman loop waits for normalised time 1 and the code names the parts' sprites per star.
TEST(AnimFiles, FiremanMotionsEndAndLeaveThePartSpritesToCode) {
  for (int i = 0; i < 3; ++i) {
    const json a = arttest::ReadJson(kAnimDir / ("Ani_fireman_0" + std::to_string(i) + ".json"));
    EXPECT_FALSE(a["loop"].get<bool>());
    std::set<std::string> paths;
    for (const auto& tr : a["tracks"]) {
      paths.insert(tr["path"].get<std::string>());
      EXPECT_FALSE(tr.contains("sprite")) << tr["path"];
    }
    // Comparing sets fails on a missing or an additional part, but several tracks may share one
    // path and the order is free.
    EXPECT_EQ(paths, (std::set<std::string>{"part1", "part2", "part3"}));
  }
}

TEST(EffectFiles, EveryEffectIsWellFormedAndReferencesExistingSprites) {
  // Used with regex_match, which must cover the whole string: six hex digits pass, while a
  // three-digit or eight-digit form fails.
  const std::regex colour("#[0-9a-fA-F]{6}");
  const auto files = arttest::FilesWithExtension(kEffectDir, ".json");
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    const json e = arttest::ReadJson(file);
    EXPECT_EQ(e.at("name").get<std::string>(), file.stem().string());
    const double duration = e.at("duration").get<double>();
    EXPECT_GT(duration, 0);
    ASSERT_FALSE(e.at("systems").empty());
    for (const auto& s : e["systems"]) {
      const std::string name = s.at("name").get<std::string>();
      EXPECT_TRUE(GameSprite(s.at("sprite").get<std::string>())) << s["sprite"];
      EXPECT_TRUE(s["blend"] == "alpha" || s["blend"] == "add") << name;
      // A system may emit steadily, in bursts or both; a rate of 0 is accepted only when there is
      // at least one burst.
      EXPECT_TRUE(s.at("rate").get<double>() > 0 || !s.at("bursts").empty()) << name << " emits nothing";
      // With a duration of 1.5, a burst [1.5, 10] passes, [2, 10] is too late and [0, 0] fails on
      // its second number.
      for (const auto& b : s["bursts"]) EXPECT_TRUE(b[0] >= 0 && b[0] <= duration && b[1] > 0) << name;
      // Each of these is a [low, high] pair; equal ends are allowed and give a fixed value.
      for (const char* range : {"lifetime", "speed", "startRotation", "spin", "sizeRandom"}) {
        ASSERT_EQ(s.at(range).size(), 2u) << name << "." << range;
        EXPECT_LE(s[range][0].get<double>(), s[range][1].get<double>()) << name << "." << range;
      }
      // Since low is no greater than high, checking the low end keeps the entire range above zero.
      EXPECT_GT(s["lifetime"][0].get<double>(), 0) << name;
      // These key times run from 0 to 1 and not up to the effect's duration, so the limit is 1.0.
      ExpectKeys(s.at("size"), 1, 1.0, name + ".size");
      // A colour key has three elements; the second is the hex string matched below.
      ExpectKeys(s.at("color"), 2, 1.0, name + ".color");
      for (const auto& k : s["color"]) EXPECT_TRUE(std::regex_match(k[1].get<std::string>(), colour)) << k[1];
      const std::string shape = s.at("shape").at("type").get<std::string>();
      EXPECT_TRUE(shape == "point" || shape == "circle" || shape == "box" || shape == "line") << shape;
      EXPECT_EQ(s.at("gravity").size(), 2u);
      EXPECT_TRUE(s.at("worldSpace").is_boolean());
    }
  }
}

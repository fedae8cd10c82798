/*
 * Checks that an effect definition whose numbers cannot be played is refused at parse time. Effect
 * supplies a valid baseline, and each case overwrites one value in a new copy, so a failure can
 * only come from that value. Parse must then return null and name the offending key in its error
 * text. A last definition with large but playable values must still parse.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/particles/ParticleEffectDef.h"

namespace {

using nlohmann::json;

json Effect() {
  return json::parse(R"({"duration": 1.0, "loop": true, "systems": [
    {"name": "s", "maxParticles": 50, "rate": 10, "bursts": [[0, 5]], "lifetime": [0.5, 1]}]})");
}

// Values that parsed before and then hung or overflowed the playing system (a cycle stepped
// through in tiny steps, billions of births in one frame, a rate converted past int).
TEST(ParticleEffectDefTest, RejectsCyclesAndCountsThatCannotBePlayed) {
  struct Case {
    const char* what;
    json::json_pointer at;
    json value;
    const char* reason;
  };
  // The two integers just past 32 bits would look harmless if truncated: 4294967301 is 2^32 + 5
  // and would become 5, the burst count of the valid baseline, and 4294967297 would become 1. They
  // must be range checked before any narrowing.
  const Case cases[] = {
      {"tiny cycle", json::json_pointer("/duration"), 1e-30, "duration"},
      {"endless prewarm", json::json_pointer("/duration"), 1e30, "duration"},
      {"huge burst", json::json_pointer("/systems/0/bursts/0/1"), 2000000000, "bursts"},
      {"burst past int", json::json_pointer("/systems/0/bursts/0/1"), 4294967301ull, "bursts"},
      {"huge rate", json::json_pointer("/systems/0/rate"), 1e30, "rate"},
      {"maxParticles past int", json::json_pointer("/systems/0/maxParticles"), 4294967297ull, "maxParticles"},
      // Numbers a float cannot hold became infinities (and NaN motion) when converted.
      {"gravity 1e300", json::json_pointer("/systems/0/gravity"), json::array({0, 1e300}), "gravity"},
      {"burst time 1e300", json::json_pointer("/systems/0/bursts/0/0"), 1e300, "bursts"},
      {"lifetime 1e300", json::json_pointer("/systems/0/lifetime"), json::array({1, 1e300}), "lifetime"},
      {"size key 1e300", json::json_pointer("/systems/0/size"), json::array({json::array({0, 1e300})}), "size"},
      {"colour alpha 1e300", json::json_pointer("/systems/0/color"), json::array({json::array({0, "#ffffff", 1e300})}),
       "color"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json j = Effect();
    // Indexing a mutable json by pointer creates a missing key, which is how gravity, size and
    // color get in although Effect has none of them.
    j[c.at] = c.value;
    std::string error;
    EXPECT_EQ(engine::ParticleEffectDef::Parse(j, &error), nullptr);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  std::string error;
  json edge = Effect();
  edge["duration"] = 600;
  edge["systems"][0]["rate"] = 10000;
  edge["systems"][0]["maxParticles"] = 10000;
  edge["systems"][0]["bursts"][0][1] = 10000;
  auto def = engine::ParticleEffectDef::Parse(edge, &error);
  ASSERT_NE(def, nullptr) << error;
  EXPECT_EQ(def->systems[0].maxParticles, 10000);
  EXPECT_EQ(def->systems[0].bursts[0].second, 10000);
}

}  // namespace

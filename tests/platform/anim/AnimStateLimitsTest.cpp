// Animation files are outside input: numbers a float cannot hold and paths that would build a
// node chain deeper than any walk of the tree can descend are refused at load, and sampling is
// safe at any time.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/anim/AnimState.h"

namespace {

using nlohmann::json;

json State() {
  return json::parse(R"({"name": "s", "length": 1, "loop": true,
    "tracks": [{"path": "a/b", "position": [[0, 1, 2]], "alpha": [[0, 1], [1, 0]]}]})");
}

std::string DeepPath(int names) {
  std::string p;
  for (int i = 0; i < names; ++i) p += (i ? "/n" : "n") + std::to_string(i);
  return p;
}

TEST(AnimStateLimits, RefusesNumbersOutOfRangeAndDeepPaths) {
  struct Case {
    const char* what;
    json::json_pointer at;
    json value;
    const char* reason;
  };
  const Case cases[] = {
      // 1e308 became infinity as a float: normalised time NaN, sampling read past one key.
      {"length 1e308", json::json_pointer("/length"), 1e308, "length"},
      {"length of days", json::json_pointer("/length"), 86400.0, "length"},
      {"key time 1e300", json::json_pointer("/tracks/0/alpha/1/0"), 1e300, "alpha"},
      {"key value 1e300", json::json_pointer("/tracks/0/position/0/1"), 1e300, "position"},
      {"key value -1e39", json::json_pointer("/tracks/0/alpha/0/1"), -1e39, "alpha"},
      {"pivot 1e300", json::json_pointer("/tracks/0/pivot"), json::array({1e300, 0}), "pivot"},
      {"sprite time 1e300", json::json_pointer("/tracks/0/sprite"), json::array({json::array({1e300, "x"})}), "sprite"},
      // 50,000 names overflowed the stack in the recursive draw walk.
      {"path of 50000 names", json::json_pointer("/tracks/0/path"), DeepPath(50000), "path"},
      {"path of 33 names", json::json_pointer("/tracks/0/path"), DeepPath(33), "path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json j = State();
    j[c.at] = c.value;
    std::string error;
    EXPECT_EQ(engine::AnimState::Parse(j, &error), nullptr);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  json edge = State();
  edge["length"] = 3600;
  edge["tracks"][0]["path"] = DeepPath(32);
  std::string error;
  EXPECT_NE(engine::AnimState::Parse(edge, &error), nullptr) << error;
}

TEST(AnimStateLimits, SamplingIsSafeAtAnyTime) {
  engine::AnimKeys<1> one;
  one.times = {0.5f};
  one.values = {{{7.f}}};
  engine::AnimKeys<1> two;
  two.times = {0.f, 1.f};
  two.values = {{{0.f}}, {{10.f}}};
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  for (float t : {nan, inf, -inf, -1.f, 0.f, 0.5f, 2.f, 1e30f}) {
    EXPECT_EQ(one.Sample(t)[0], 7.f) << t;
    const float v = two.Sample(t)[0];
    EXPECT_TRUE(v >= 0.f && v <= 10.f) << t;
  }
  EXPECT_EQ(two.Sample(nan)[0], 0.f);
  EXPECT_EQ(two.Sample(inf)[0], 10.f);
  EXPECT_EQ(two.Sample(0.25f)[0], 2.5f);
  EXPECT_EQ(engine::AnimKeys<2>{}.Sample(0.5f), (std::array<float, 2>{0.f, 0.f}));
}

}  // namespace

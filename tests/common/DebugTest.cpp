/*
 * Checks the logging front end in development and release builds, and the integer wrapper that
 * keeps its value out of plain sight in memory.
 */
#include <cstring>

#include "TestSupport.h"
#include "common/Debug.h"
#include "common/SecInt.h"
#include "platform/core/Application.h"

using namespace firelane;

namespace {

using DebugLog = testsupport::EngineTest;

TEST_F(DebugLog, WritesEveryLevelInADevelopmentBuildWithContext) {
  engine::Node* n = scene().CreateNode("Board");
  Debug::Log("[GameWaterPipe] info");
  // The node given as context adds its name in brackets to the text.
  Debug::LogWarning("[GameWaterPipe] warn", n);
  Debug::LogError("[GameWaterPipe] error");
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Info);
  EXPECT_EQ(log.lines()[1].text, "[GameWaterPipe] warn (Board)");
  EXPECT_EQ(log.lines()[1].level, engine::LogLevel::Warning);
  EXPECT_EQ(log.lines()[2].level, engine::LogLevel::Error);
}

TEST_F(DebugLog, ReleaseBuildWritesNothingButAssertStillRaises) {
  engine::Application::SetDevelopmentBuild(false);
  Debug::Log("a");
  Debug::LogWarning("b");
  Debug::LogError("c");
  // Compared with a count taken just before, so lines drawn earlier do not matter.
  const int lines = Debug::drawnLineCount();
  Debug::DrawRay({0, 0, 0}, {1, 0, 0}, engine::Color::white());
  EXPECT_EQ(Debug::drawnLineCount(), lines);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(Debug::isDebugBuild());
  EXPECT_THROW(Debug::Assert(false), AssertionError);
  // Switched back so that Assert is seen to raise in both kinds of build.
  engine::Application::SetDevelopmentBuild(true);
  EXPECT_THROW(Debug::Assert(false), AssertionError);
  EXPECT_NO_THROW(Debug::Assert(true));
}

TEST(SecIntTest, HoldsValuesWithoutStoringThemPlain) {
  for (int32_t v : {0, 1, 3, 20, -1, 123456, INT32_MIN, INT32_MAX}) {
    SecInt s(v);
    EXPECT_EQ(s.Data(), v);
    uint32_t raw[2];
    static_assert(sizeof(SecInt) == sizeof(raw));
    // The object is exactly two 32-bit words, and neither may equal the value itself, not even for
    // 0 or -1.
    std::memcpy(raw, &s, sizeof raw);
    EXPECT_NE(raw[0], static_cast<uint32_t>(v));
    EXPECT_NE(raw[1], static_cast<uint32_t>(v));
    const uint32_t before = raw[1];
    s.SetMagicNumber();
    EXPECT_EQ(s.Data(), v);
    std::memcpy(raw, &s, sizeof raw);
    EXPECT_NE(raw[1], static_cast<uint32_t>(v));
    (void)before;
    // Added as unsigned because INT32_MAX + 1 would overflow a signed int; here it wraps to
    // INT32_MIN.
    const auto next = static_cast<int32_t>(static_cast<uint32_t>(v) + 1u);
    s.SetData(next);
    EXPECT_EQ(s.Data(), next);
  }
}

}  // namespace

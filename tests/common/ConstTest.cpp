/*
 * Checks how the settings component registers itself while its node lives, and how it reads its
 * JSON settings: from a scene's file, and from text with faults in it.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "common/Const.h"
#include "platform/core/Scene.h"

using namespace firelane;

namespace {

using ConstTest = testsupport::EngineTest;

TEST_F(ConstTest, RegistersWhileItLivesAndReadsItsSceneFile) {
  EXPECT_EQ(Const::Inst(), nullptr);
  engine::Node* n = scene().CreateNode("Const");
  Const* c = nullptr;
  {
    // The path is assigned after AddComponent but inside the scope, and the file's values are
    // expected only once the scope has closed.
    engine::Scene::BuildScope build(scene());
    c = n->AddComponent<Const>();
    c->configPath = "Config/MapTool";
  }
  EXPECT_EQ(Const::Inst(), c);
  EXPECT_TRUE(c->isMapTool);
  EXPECT_EQ(c->CheckFileStageNumMin, 100);
  EXPECT_EQ(c->CheckFileStageNumMax, 899);
  EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0);
  scene().DestroyImmediate(n);
  EXPECT_EQ(Const::Inst(), nullptr);
}

TEST_F(ConstTest, GameSceneFileLoadsCleanly) {
  Const c;
  ASSERT_TRUE(c.LoadConfigResource("Config/Game"));
  EXPECT_FALSE(c.isMapTool);
  EXPECT_FALSE(c.isClearAll);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ConstTest, BadSettingsAreReportedAndKeepTheirFields) {
  Const c;
  c.isShowFPS = true;
  // Still returns true: the two mistyped settings and the unknown one are each logged and skipped,
  // while isClearAll is applied.
  EXPECT_TRUE(c.LoadConfig(R"({"isClearAll": true, "isShowFPS": 1, "CheckFileStageNumMax": "x", "extra": 2})", "t"));
  EXPECT_TRUE(c.isClearAll);
  EXPECT_TRUE(c.isShowFPS);
  EXPECT_EQ(c.CheckFileStageNumMax, 0);
  EXPECT_EQ(log.Count("[Const] Setting isShowFPS has the wrong type in t"), 1);
  EXPECT_EQ(log.Count("[Const] Setting CheckFileStageNumMax has the wrong type"), 1);
  EXPECT_EQ(log.Count("[Const] Unknown setting extra in t"), 1);
  // Text that is empty, not an object or cut short fails as a whole with one error; clearing the
  // log keeps each count to one input.
  for (const char* bad : {"", "[1,2]", "{\"isMapTool\": tru"}) {
    log.Clear();
    EXPECT_FALSE(c.LoadConfig(bad, "bad"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << bad;
  }
  EXPECT_FALSE(c.LoadConfigResource("Config/NoSuchScene"));
  EXPECT_TRUE(log.Contains("[Const] Settings file not found: Config/NoSuchScene"));
  EXPECT_EQ(Const::StringKey(1001), "1001");
}

}  // namespace

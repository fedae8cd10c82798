/*
 * Checks which of two backdrops AdBackgroundManager activates for a given screen and safe area.
 * The fixture installs a fake screen that the tests alter, and Build() makes a manager with its
 * nodes and log label. Some tests look right after Build(), others step frames; log counts show
 * how often the choice was made.
 */
#include "ads/AdBackgroundManager.h"

#include "TestSupport.h"
#include "platform/core/Node.h"
#include "platform/services/FakeSafeArea.h"
#include "platform/ui/UILabel.h"

namespace {

using firelane::AdBackgroundManager;

class AdBackground : public testsupport::EngineTest {
 protected:
  AdBackground() { engine::SafeArea::SetCurrent(&screen); }
  ~AdBackground() override {
    // The scene goes first, while a safe area is still set; the pointer is then cleared because
    // screen dies with the fixture.
    engine.ResetScene();
    engine::SafeArea::SetCurrent(nullptr);
  }
  AdBackgroundManager* Build() {
    engine::Scene::BuildScope build(scene());
    auto* root = scene().CreateNode("AdBackground");
    normal = root->AddChild("Normal");
    notch = root->AddChild("Notch");
    auto* m = root->AddComponent<AdBackgroundManager>();
    m->m_goNormal = normal;
    m->m_goNotch = notch;
    label = root->AddChild("Log")->AddComponent<engine::UILabel>();
    // The expected text lacks this word, so the manager has to clear the label before writing.
    label->text = "stale";
    m->m_goLog = label;
    return m;
  }
  engine::FakeSafeArea screen{1080, 1920};
  engine::UILabel* label = nullptr;
  engine::Node* normal = nullptr;
  engine::Node* notch = nullptr;
};

TEST_F(AdBackground, WholeScreenSafeShowsTheNormalBackdropAndLogsEachStep) {
  auto* m = Build();
  EXPECT_EQ(AdBackgroundManager::Inst(), m);
  EXPECT_TRUE(normal->activeSelf());
  EXPECT_FALSE(notch->activeSelf());
  // (1079,1919) is the last pixel of the 1080 x 1920 screen.
  EXPECT_EQ(label->text,
            "\nSafeArea:(0.00,1080.00,1920.00,0.00)\nCheckBottom:(1079,1919), Safe:True\nSetNotch:False");
  EXPECT_TRUE(log.Contains("[AdBackground] Log:SetNotch:False"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
}

TEST_F(AdBackground, OnlyTheTopRightCornerDecides) {
  struct Case {
    const char* name;
    engine::Rect area;
    bool notch;
  };
  // Areas are x, y, width, height. A height of 1919 covers rows 0 to 1918 and misses row 1919,
  // while 120 + 1800 still reaches 1920.
  const std::vector<Case> cases = {
      {"one pixel short of the top", {0, 0, 1080, 1919}, true},
      {"one pixel short of the right", {0, 0, 1079, 1920}, true},
      {"trimmed at the bottom", {0, 120, 1080, 1800}, false},
      {"trimmed on the left", {60, 0, 1020, 1920}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before Build(), which already makes the choice.
    screen.area = c.area;
    engine.ResetScene();
    Build();
    EXPECT_EQ(notch->activeSelf(), c.notch);
    EXPECT_EQ(normal->activeSelf(), !c.notch);
  }
}

TEST_F(AdBackground, DecidesOnlyOnTheFirstEnable) {
  auto* m = Build();
  // This area would call for the notch backdrop, but no frame is stepped, so only the re-enabling
  // is tested.
  screen.area = {0, 0, 1080, 1800};
  m->node()->SetActive(false);
  m->node()->SetActive(true);
  EXPECT_TRUE(normal->activeSelf());
  EXPECT_EQ(log.Count("SetNotch:"), 1);
}

}  // namespace

namespace {

// A rotation or a resized window changes the screen: the backdrop is chosen again, and only then.
TEST_F(AdBackground, ChoosesAgainWhenTheScreenOrItsSafeAreaChanges) {
  Build();
  Step(2);
  ASSERT_TRUE(normal->activeSelf());
  const int checks = log.Count("[AdBackground] Log:SetNotch");
  Step(3);
  EXPECT_EQ(log.Count("[AdBackground] Log:SetNotch"), checks) << "nothing changed, nothing checked";
  screen.width = 2400, screen.height = 1080;  // turned: the camera's cut-out now at the right
  // The last column is now 2399, outside the safe width of 2300.
  screen.area = {0, 0, 2300, 1080};
  Step();
  EXPECT_TRUE(notch->activeSelf());
  EXPECT_FALSE(normal->activeSelf());
  screen.width = 1080, screen.height = 2400;
  screen.area = {0, 0, 1080, 2400};
  Step();
  EXPECT_TRUE(normal->activeSelf());
  EXPECT_EQ(log.Count("[AdBackground] Log:SetNotch"), checks + 2);
}

}  // namespace

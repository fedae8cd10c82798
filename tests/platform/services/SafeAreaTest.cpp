/*
 * Checks how a text setting and the window size become the safe rectangle, and how desktop
 * services are installed. An area gets a function that returns the window size plus a setting,
 * either as an argument or, through DesktopServices, from the static command-line setting.
 * Rectangles have their origin at the bottom left, so a notch at the top lowers the height and
 * leaves y at 0.
 */
#include "TempDir.h"
#include "platform/services/DesktopSafeArea.h"

#include <filesystem>

#include "platform/services/DesktopServices.h"

#include "TestSupport.h"

namespace {

using engine::DesktopSafeArea;
using engine::Rect;

TEST(DesktopSafeAreaTest, SettingEmulatesANotchOrAnyRectangle) {
  struct Case {
    std::string setting;
    Rect expected;
  };
  // Insets are given as top, right, bottom, left: 90,0,40,0 puts y at 40 and leaves 1920 - 90 - 40
  // = 1790 of height. Insets larger than the screen are clamped, so 2000 at the left gives x 1080
  // and width 0, never a negative size.
  const std::vector<Case> cases = {
      {"", {0, 0, 1080, 1920}},
      {"top:80", {0, 0, 1080, 1840}},
      {"0,100,1080,1700", {0, 100, 1080, 1700}},
      {"top:5000", {0, 0, 1080, 0}},
      {"insets:90,0,40,0", {0, 40, 1080, 1790}},
      {"insets:0,30,0,20", {20, 0, 1030, 1920}},
      {"insets:2000,0,0,2000", {1080, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    DesktopSafeArea area([] { return engine::IntVec2{1080, 1920}; }, c.setting);
    EXPECT_EQ(area.safeArea(), c.expected);
    // The screen size stays that of the full window, whatever the setting cuts off.
    EXPECT_EQ(area.screenWidth(), 1080);
    EXPECT_EQ(area.screenHeight(), 1920);
  }
}

TEST(DesktopSafeAreaTest, FollowsTheWindowSizeAndIgnoresABadSetting) {
  testsupport::LogCapture log;
  engine::Log::SetConsoleEnabled(false);
  engine::IntVec2 size{720, 1280};
  // Both areas are built while the window is 720x1280 and asked after it has grown. The size
  // function reads the variable by reference, so a size remembered from construction would give
  // the wrong rectangle.
  DesktopSafeArea notch([&] { return size; }, "top:40");
  DesktopSafeArea bars([&] { return size; }, "insets:40,0,60,0");
  size = {1080, 1920};
  EXPECT_EQ(notch.safeArea(), (Rect{0, 0, 1080, 1880}));
  EXPECT_EQ(bars.safeArea(), (Rect{0, 60, 1080, 1820}));
  // A missing or negative number, a wrong count, letters and an unknown word each fall back to the
  // full window and log a line.
  for (const char* bad : {"top:", "top:-3", "1,2,3", "1,2,3,4,5", "a,b,c,d", "notch", "insets:1,2,3", "insets:1,2,-3,4"}) {
    SCOPED_TRACE(bad);
    log.Clear();
    DesktopSafeArea area([&] { return size; }, bad);
    EXPECT_EQ(area.safeArea(), (Rect{0, 0, 1080, 1920}));
    EXPECT_TRUE(log.Contains("[SafeArea] ignoring the setting"));
  }
  engine::Log::SetConsoleEnabled(true);
}

// The page measures its insets again after a rotation: the notch moves from one side to the other.
TEST(DesktopSafeAreaTest, ANewSettingReplacesTheAreaAndABadOneKeepsIt) {
  testsupport::LogCapture log;
  engine::Log::SetConsoleEnabled(false);
  DesktopSafeArea area([] { return engine::IntVec2{2400, 1080}; }, "insets:0,0,0,120");
  EXPECT_EQ(area.safeArea(), (Rect{120, 0, 2280, 1080}));
  // The notch is now on the right and 40 are cut from the bottom: width 2400 - 120 = 2280, height
  // 1080 - 40 = 1040.
  EXPECT_TRUE(area.SetSetting("insets:0,120,40,0"));
  EXPECT_EQ(area.safeArea(), (Rect{0, 40, 2280, 1040}));
  // Two insets instead of four are refused, and the rectangle from the last good setting stays in
  // force.
  EXPECT_FALSE(area.SetSetting("insets:0,120"));
  EXPECT_TRUE(log.Contains("[SafeArea] ignoring the setting \"insets:0,120\""));
  EXPECT_EQ(area.safeArea(), (Rect{0, 40, 2280, 1040}));
  EXPECT_TRUE(area.SetSetting(""));
  EXPECT_EQ(area.safeArea(), (Rect{0, 0, 2400, 1080}));
  engine::Log::SetConsoleEnabled(true);
}

}  // namespace

namespace {

TEST(DesktopServicesTest, InstallsEveryDesktopServiceForItsLifetime) {
  engine::Log::SetConsoleEnabled(false);
  const testsupport::TempDir folder("desktop-services");
  // Set before the services are built, since their safe area is expected to show it: 1920 - 90 =
  // 1830. Being static, it outlives them and is put back afterwards for later tests.
  engine::DesktopSafeArea::SetCommandLineSetting("top:90");
  {
    // The inner block ends the services' lifetime, so the checks after it can see that each
    // current() pointer was cleared and none is left dangling.
    engine::DesktopServices services(folder, [] { return engine::IntVec2{1080, 1920}; });
    EXPECT_EQ(engine::ads::AdsSdk::current(), &services.ads());
    EXPECT_EQ(engine::SafeArea::current(), &services.safeArea());
    EXPECT_EQ(engine::SafeArea::current()->safeArea(), (engine::Rect{0, 0, 1080, 1830}));
    EXPECT_EQ(engine::LocalNotifications::current(), &services.notifications());
    EXPECT_EQ(engine::Vibration::current(), &services.vibration());
  }
  engine::DesktopSafeArea::SetCommandLineSetting("");
  EXPECT_EQ(engine::ads::AdsSdk::current(), nullptr);
  EXPECT_EQ(engine::SafeArea::current(), nullptr);
  EXPECT_EQ(engine::LocalNotifications::current(), nullptr);
  EXPECT_EQ(engine::Vibration::current(), nullptr);
  engine::Log::SetConsoleEnabled(true);
}

}  // namespace

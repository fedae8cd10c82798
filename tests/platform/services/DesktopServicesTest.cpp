/*
 * Builds DesktopServices on a temporary folder and checks what it sets up there: the choice of
 * data folder, a settings store that survives from one instance to the next, and a simulated
 * banner placed inside the emulated safe area. The current store and the safe area setting are
 * static, so the tests end a services object by scope and clear the setting afterwards.
 */
#include "TempDir.h"
#include "platform/services/DesktopServices.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"

namespace {

using namespace engine;

class DesktopServicesStore : public ::testing::Test {
 protected:
  DesktopServicesStore() {
    Log::SetConsoleEnabled(false);
  }
  ~DesktopServicesStore() override {
    Log::SetConsoleEnabled(true);
  }
  static IntVec2 Size() { return {1080, 1920}; }
  testsupport::TempDir tmp{"data-dir"};
  // Made by the code under test.
  std::filesystem::path folder = tmp / "data";
};

TEST_F(DesktopServicesStore, TheDataDirOptionChoosesTheFolderElseThePlayersOne) {
  EXPECT_EQ(DesktopServices::DataFolder(""), DefaultDataFolder());
  EXPECT_EQ(DesktopServices::DataFolder(folder.string()), folder);
}

TEST_F(DesktopServicesStore, InstallsASettingsStoreInTheDataFolderThatKeepsItsValues) {
  {
    DesktopServices services(DesktopServices::DataFolder(folder.string()), Size);
    ASSERT_EQ(SettingsStore::current(), &services.settings());
    EXPECT_EQ(services.settings().folder(), folder);
    EXPECT_EQ(services.settings().loadedFrom(), FileSettingsStore::Source::New);
    SettingsStore::current()->SetInt("stage", 12);
    ASSERT_TRUE(SettingsStore::current()->Save());
    EXPECT_TRUE(std::filesystem::exists(folder / FileSettingsStore::FileName));
  }
  // The closing brace destroyed the first services object, which also withdrew its store. The next
  // one starts from the file, so finding 12 proves that the value was saved.
  EXPECT_EQ(SettingsStore::current(), nullptr);
  DesktopServices again(folder, Size);
  EXPECT_EQ(again.settings().loadedFrom(), FileSettingsStore::Source::File);
  EXPECT_EQ(SettingsStore::current()->GetInt("stage"), 12);
}

TEST_F(DesktopServicesStore, TheBannerKeepsClearOfTheEmulatedNotch) {
  // Read as x, y, width, height with y counted up from the bottom, so 120 pixels at the bottom are
  // kept free.
  DesktopSafeArea::SetCommandLineSetting("0,120,1080,1800");
  {
    DesktopServices services(folder, Size, [](ads::SimulatedAdsOptions& opts) {
      // With a manual clock the load finishes when AdvanceTime passes the 0.5 seconds, not after a
      // real wait.
      opts.manualClock = true;
      opts.loadDelaySeconds = 0.5;
      opts.failureShare = 0;
      opts.density = 1;
    });
    auto banner = services.ads().CreateBanner("b", ads::AdSize::Banner(), ads::AdPosition::Bottom);
    banner->Load({});
    services.ads().AdvanceTime(0.5);
    banner->Show();
    const auto overlay = services.ads().Overlay(1080, 1920);
    const ads::OverlayItem* item = overlay.Find("banner");
    ASSERT_NE(item, nullptr);
    // Overlay positions count down from the top: 1920 - 120 - 50 = 1750 for a banner 50 high.
    // Across, (1080 - 320) / 2 = 380 centres it.
    EXPECT_EQ(item->rect.y, 1920 - 120 - 50);
    EXPECT_EQ(item->rect.x, 380);
    banner->Destroy();
  }
  DesktopSafeArea::SetCommandLineSetting("");
}

}  // namespace

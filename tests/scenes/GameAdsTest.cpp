// What the game asks of the ads layer as it is played: an interstitial at each screen change
// that calls for one, and the bottom banner, asked for every frame.
#include "GameSceneFixture.h"

namespace gametest {
namespace {

using engine::ads::AdEvent;

class GameAdsTest : public GameSceneTest {
 protected:
  // Every interstitial shown so far, over all the objects the ad manager has asked for.
  int interstitialsShown() const {
    int n = 0;
    for (const auto& ad : sdk.interstitials()) n += ad->shows;
    return n;
  }
  void LoadInterstitial() {
    sdk.interstitial()->loaded = true;
    ASSERT_TRUE(sdk.interstitial()->Raise(AdEvent::Loaded));
    Step();
  }
  // The popup's closing fade comes before its answer: a few frames for the request to come.
  int ShownWithin(int frames) {
    const int before = interstitialsShown();
    for (int i = 0; i < frames && interstitialsShown() == before; ++i) Step();
    return interstitialsShown();
  }
  // The player closes the interstitial on screen; the next one loads.
  void CloseInterstitial() {
    ASSERT_TRUE(sdk.interstitial()->Raise(AdEvent::Closed));
    Step();
    LoadInterstitial();
  }
};

TEST_F(GameAdsTest, AnInterstitialOnTheChannelPageOnNextAndOnTheWayBack) {
  Start();
  Seconds(2.5f);
  LoadInterstitial();
  ASSERT_EQ(interstitialsShown(), 0);

  TapShown("Play");
  EXPECT_EQ(interstitialsShown(), 1) << "opening the channel page";
  CloseInterstitial();
  WaitForFade();

  EnterStage(100);
  WaitForPlay();
  SolveByDrags(100);
  WaitForResult();
  EXPECT_EQ(interstitialsShown(), 1) << "a clear alone asks for none";
  TapInPopup("Next");
  EXPECT_EQ(ShownWithin(60), 2) << "going on to the next stage";
  CloseInterstitial();
  WaitForPlay();
  ASSERT_EQ(game()->stageNum(), 101);

  Back();
  Seconds(0.5f);
  TapInPopup("Ok");
  EXPECT_EQ(ShownWithin(60), 3) << "going back to the lobby";
  CloseInterstitial();
  WaitForFade();
  ASSERT_EQ(manager()->stage(), StageManager::Stage::Lobby);
}

// The banner is shown once it has loaded, however late that is, and again whenever it was hidden.
TEST_F(GameAdsTest, TheBannerIsAskedForEveryFrame) {
  Start();
  Seconds(3);
  auto banner = sdk.banner();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->shows, 0) << "not loaded yet";
  ASSERT_TRUE(banner->Raise(AdEvent::Loaded));
  Step();
  EXPECT_EQ(banner->shows, 1);
  Step(10);
  EXPECT_EQ(banner->shows, 1) << "shown once, not again while it is on screen";
  ads->InGameBannerHide();
  Step();
  EXPECT_EQ(banner->shows, 2) << "hidden, it is asked for again";
}

}  // namespace
}  // namespace gametest

// SDK events raised from several threads while the main thread runs frames. Meant for the
// thread-sanitiser build as well (-DFIRELANE_SANITIZE=thread): no race, and no event lost.
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "AdsTestFixture.h"

using engine::ads::AdEvent;
using firelane::ShowAdResult;

namespace {

class AdwareStress : public adstest::AdsTest {};

TEST_F(AdwareStress, EventsFromManyThreadsAreAllHandledOnTheMainThread) {
  constexpr int kRounds = 300;  // rewarded videos and interstitials closed, one at a time
  constexpr int kFlood = 1500;  // log-only events per flooding thread
  constexpr int kFloodThreads = 3;
  Step();  // initialised: handlers registered

  std::atomic<int> rewardsSeen{0}, wrongResults{0};
  std::function<void(ShowAdResult, const std::string&)> onEnd = [&](ShowAdResult r, const std::string&) {
    if (r != ShowAdResult::ShowOk) ++wrongResults;
    ++rewardsSeen;
    ads->ShowAdmobVideo(onEnd);  // arm the next one from inside the callback
  };
  ads->ShowAdmobVideo(onEnd);
  std::atomic<bool> stop{false};
  auto waitFor = [&](auto done) {
    while (!done() && !stop) std::this_thread::yield();
  };

  std::vector<std::thread> threads;
  // A rewarded video watched to its end, then the next, each waiting for the main thread.
  threads.emplace_back([&] {
    for (int i = 0; i < kRounds; ++i) {
      sdk.rewarded().Raise(AdEvent::Rewarded);
      sdk.rewarded().Raise(AdEvent::Closed);
      waitFor([&] { return rewardsSeen.load() > i; });
    }
  });
  // Interstitials shown and closed by the player; each close must bring a new object.
  threads.emplace_back([&] {
    for (int i = 0; i < kRounds; ++i) {
      sdk.interstitial()->Raise(AdEvent::Loaded);
      sdk.interstitial()->Raise(AdEvent::Closed);
      // A real SDK raises nothing before Load, which comes after the handlers are set.
      waitFor([&] { return sdk.interstitials().size() > size_t(i) + 1 && sdk.interstitial()->loads > 0; });
    }
  });
  for (int t = 0; t < kFloodThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kFlood; ++i) {
        sdk.rewarded().Raise((i + t) % 2 ? AdEvent::Started : AdEvent::Opening);
        sdk.banner()->Raise(i % 3 ? AdEvent::Loaded : AdEvent::FailedToLoad, "x");
      }
    });

  // The main thread: frames until every thread is done and the queue is empty. The bound is
  // wall time, not frames: a frame costs far less than a producer's round.
  int frames = 0;
  bool finished = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!finished && std::chrono::steady_clock::now() < deadline) {
    Step();
    ++frames;
    ads->InGameBannerShow();
    const bool busy = rewardsSeen < kRounds || sdk.interstitials().size() < size_t(kRounds) + 1;
    finished = !busy && frames > kFloodThreads * kFlood * 2 && ads->recorded().m_logs.empty();
    std::this_thread::yield();
  }
  stop = true;
  for (auto& th : threads) th.join();
  Drain(100000);

  RecordProperty("frames", frames);
  ASSERT_TRUE(finished) << rewardsSeen << " " << sdk.interstitials().size() << " " << ads->recorded().m_logs.size();
  EXPECT_GT(frames, 1000);
  EXPECT_EQ(rewardsSeen, kRounds);
  EXPECT_EQ(wrongResults, 0);
  EXPECT_EQ(sdk.interstitials().size(), size_t(kRounds) + 1);
  // Every event's line reached the log, none twice.
  const int flood = kFloodThreads * kFlood;
  EXPECT_EQ(log.Count("Log:HandleRewardBasedVideoStarted") + log.Count("Log:HandleRewardBasedVideoOpened"), flood);
  EXPECT_EQ(log.Count("Log:OnIngameBannerAdLoaded") + log.Count("Log:OnIngameBannerAdFailedToLoad"), flood);
  EXPECT_EQ(log.Count("Log:HandleRewardBasedVideoRewarded"), kRounds);
  EXPECT_EQ(log.Count("Log:HandleRewardBasedVideoClosed"), kRounds);
  EXPECT_EQ(log.Count("Log:EndAdmobVideo:True"), kRounds);
  EXPECT_EQ(log.Count("Log:OnInterstitialAdLoaded"), kRounds);
  EXPECT_EQ(sdk.rewarded().loads, kRounds + 1);
}

}  // namespace

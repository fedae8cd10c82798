#pragma once
// An ad manager on a headless engine, wired to the ads SDK's test double and a phone-sized
// screen; initialised by the first frame.
#include "TestSupport.h"
#include "ads/AdwareManager.h"
#include "platform/core/Node.h"
#include "platform/services/FakeSafeArea.h"
#include "platform/services/ads/FakeAdsSdk.h"

namespace adstest {

inline engine::ads::AdsConfig TestIds() {
  engine::ads::AdsConfig c;
  c.appId = "app-1";
  c.bannerUnitId = "unit-banner";
  c.interstitialUnitId = "unit-interstitial";
  c.rewardedVideoUnitId = "unit-rewarded";
  return c;
}

class AdsTest : public testsupport::EngineTest {
 protected:
  AdsTest() {
    engine::SafeArea::SetCurrent(&screen);
    node = scene().CreateNode("AdwareManager");
    ads = node->AddComponent<firelane::AdwareManager>();
    ads->m_sdk = &sdk;
    ads->m_settings = TestIds();
  }
  ~AdsTest() override {
    engine.ResetScene();
    engine::SafeArea::SetCurrent(nullptr);
  }
  // Steps until the log queue is empty (at most `limit` frames).
  void Drain(int limit = 100) {
    for (int i = 0; i < limit && !ads->recorded().m_logs.empty(); ++i) Step();
  }

  engine::ads::FakeAdsSdk sdk;
  engine::FakeSafeArea screen{1080, 1920};
  engine::Node* node = nullptr;
  firelane::AdwareManager* ads = nullptr;
};

}  // namespace adstest

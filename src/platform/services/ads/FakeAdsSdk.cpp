/*
 * Records what the game asks of the ads SDK and plays the SDK's part when a test raises an event.
 * Created ads go into lists, from which a test fetches the one the game just made and calls Raise
 * on it. Nothing happens by itself: no load finishes and no ad closes until the test says so.
 */
#include "platform/services/ads/FakeAdsSdk.h"

namespace engine::ads {
namespace {
// The comma expression calls the handler and then yields true, so the result tells a test whether
// a handler was set.
bool Fire(const AdHandlers& h, AdEvent event, const std::string& message) {
  switch (event) {
    case AdEvent::Loaded: return h.loaded ? (h.loaded(), true) : false;
    case AdEvent::FailedToLoad: return h.failedToLoad ? (h.failedToLoad(message), true) : false;
    case AdEvent::Opening: return h.opening ? (h.opening(), true) : false;
    case AdEvent::Closed: return h.closed ? (h.closed(), true) : false;
    case AdEvent::LeavingApplication: return h.leavingApplication ? (h.leavingApplication(), true) : false;
    default: return false;  // banners and interstitials have no started or rewarded event
  }
}
}  // namespace

void FakeBanner::SetHandlers(AdHandlers h) {
  std::lock_guard l(m_mutex);
  m_handlers = std::move(h);
  ++handlerSets;
}

// The handlers are copied and the lock released before the call, so a handler may set new handlers
// or raise another event without blocking itself. The destroyed flag is not looked at, so a test
// can raise an event even after Destroy.
bool FakeBanner::Raise(AdEvent event, const std::string& message) {
  AdHandlers h;
  {
    std::lock_guard l(m_mutex);
    h = m_handlers;
  }
  return Fire(h, event, message);
}

void FakeInterstitial::SetHandlers(AdHandlers h) {
  std::lock_guard l(m_mutex);
  m_handlers = std::move(h);
  ++handlerSets;
}

bool FakeInterstitial::Raise(AdEvent event, const std::string& message) {
  AdHandlers h;
  {
    std::lock_guard l(m_mutex);
    h = m_handlers;
  }
  return Fire(h, event, message);
}

void FakeRewardedVideo::SetHandlers(RewardedHandlers h) {
  std::lock_guard l(m_mutex);
  m_handlers = std::move(h);
  ++handlerSets;
}

void FakeRewardedVideo::Load(const AdRequest&, const std::string& unit) {
  {
    std::lock_guard l(m_mutex);
    m_lastUnitId = unit;
  }
  // Counted after the id is stored, so a thread that sees the new count finds this id, or a later
  // one, in lastUnitId().
  ++loads;
}

std::string FakeRewardedVideo::lastUnitId() const {
  std::lock_guard l(m_mutex);
  return m_lastUnitId;
}

// Has its own switch because the rewarded video uses another handler struct, with started and
// rewarded events. The reward is fixed at type "reward" and amount 1, as in the simulator.
bool FakeRewardedVideo::Raise(AdEvent event, const std::string& message) {
  RewardedHandlers h;
  {
    std::lock_guard l(m_mutex);
    h = m_handlers;
  }
  switch (event) {
    case AdEvent::Loaded: return h.loaded ? (h.loaded(), true) : false;
    case AdEvent::FailedToLoad: return h.failedToLoad ? (h.failedToLoad(message), true) : false;
    case AdEvent::Opening: return h.opening ? (h.opening(), true) : false;
    case AdEvent::Started: return h.started ? (h.started(), true) : false;
    case AdEvent::Rewarded: return h.rewarded ? (h.rewarded(Reward{"reward", 1}), true) : false;
    case AdEvent::Closed: return h.closed ? (h.closed(), true) : false;
    case AdEvent::LeavingApplication: return h.leavingApplication ? (h.leavingApplication(), true) : false;
  }
  return false;
}

void FakeAdsSdk::Initialize(const std::string& appId) {
  std::lock_guard l(m_mutex);
  m_appId = appId;
  ++m_initializeCount;
}

std::string FakeAdsSdk::appId() const {
  std::lock_guard l(m_mutex);
  return m_appId;
}

std::shared_ptr<BannerView> FakeAdsSdk::CreateBanner(const std::string& unitId, AdSize size, AdPosition position) {
  auto b = std::make_shared<FakeBanner>(unitId, size, position);
  std::lock_guard l(m_mutex);
  m_banners.push_back(b);
  return b;
}

std::shared_ptr<InterstitialAd> FakeAdsSdk::CreateInterstitial(const std::string& unitId) {
  auto i = std::make_shared<FakeInterstitial>(unitId);
  std::lock_guard l(m_mutex);
  m_interstitials.push_back(i);
  return i;
}

// Returns a copy, so a test can walk the list while another thread creates ads.
std::vector<std::shared_ptr<FakeBanner>> FakeAdsSdk::banners() const {
  std::lock_guard l(m_mutex);
  return m_banners;
}

std::vector<std::shared_ptr<FakeInterstitial>> FakeAdsSdk::interstitials() const {
  std::lock_guard l(m_mutex);
  return m_interstitials;
}

// The newest banner, or null before the first is created.
std::shared_ptr<FakeBanner> FakeAdsSdk::banner() const {
  std::lock_guard l(m_mutex);
  return m_banners.empty() ? nullptr : m_banners.back();
}

std::shared_ptr<FakeInterstitial> FakeAdsSdk::interstitial() const {
  std::lock_guard l(m_mutex);
  return m_interstitials.empty() ? nullptr : m_interstitials.back();
}

}  // namespace engine::ads

/*
 * Plays an ad network locally: loads and events become timed tasks in the queue of a shared Core,
 * and the tasks call the ads' handlers. They run on the Core's worker thread or, when it has none,
 * on the caller's thread in Poll, WaitIdle and AdvanceTime. An ad has to load before it can show,
 * and one full-screen ad shows at a time. Overlay describes the current state for drawing, while
 * Tap and CloseFullscreen act on it and queue the events that follow. Functions whose names end in
 * Locked expect the caller to hold the Core's mutex.
 */
#include "platform/services/ads/SimulatedAdsSdk.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <random>
#include <thread>

#include "platform/core/Log.h"
#include "platform/services/SafeArea.h"

namespace engine::ads {
namespace {

enum class LoadState { Idle, Loading, Loaded, Failed };

void Note(const std::string& text) { Log::Write(LogLevel::Info, "[AdsSim] " + text); }

}  // namespace

class SimBanner;
class SimInterstitial;
class SimRewarded;

// Everything the SDK's thread and the callers share. One mutex guards the state; `deliver` is
// held while a handler runs, so Destroy() can wait out an event in flight (lock order:
// deliver, then mutex).
struct SimulatedAdsSdk::Core {
  explicit Core(SimulatedAdsOptions o);
  ~Core();

  using Clock = std::chrono::steady_clock;
  struct Task {
    // Seconds on the Core's clock. seq breaks ties, so tasks due at the same moment run in the
    // order they were posted.
    double due;
    uint64_t seq;
    std::function<void()> fn;
  };

  double NowLocked() const {
    if (options.manualClock) return manualNow;
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
  void PostLocked(double delay, std::function<void()> fn);
  void Run();
  // Runs the tasks that are due now on the calling thread; the lock is held on entry and exit.
  void RunDueLocked(std::unique_lock<std::mutex>& l);
  void Stop();
  // Draws the outcome of one load: empty on success, else the failure message.
  std::string DrawOutcomeLocked();
  template <class Ad, class Pick>
  void Deliver(const std::shared_ptr<Ad>& ad, Pick pick);

  SimulatedAdsOptions options;
  mutable std::mutex mutex;
  std::mutex deliver;
  std::condition_variable wake;
  std::condition_variable idle;
  std::thread worker;
  std::vector<Task> tasks;  // a min-heap on (due, seq)
  uint64_t nextSeq = 0;
  bool stopping = false;
  bool busy = false;
  double manualNow = 0;
  Clock::time_point start = Clock::now();
  std::mt19937 rng;

  std::string appId;
  bool initialized = false;
  // Weak, so dropping the last reference takes a banner off the screen.
  std::vector<std::weak_ptr<SimBanner>> banners;
  const SafeArea* safeArea = nullptr;
  // Strong, so a shown ad stays up even if its caller lets go of it.
  std::shared_ptr<SimInterstitial> showingInterstitial;
  std::shared_ptr<SimRewarded> rewarded;
  bool rewardedShowing = false;
  bool rewardGranted = false;
  double rewardedStart = 0;
  uint64_t showToken = 0;
};

namespace {
// The standard heap keeps the largest element at the front, so ordering by "later" puts the
// earliest task there.
bool Later(const SimulatedAdsSdk::Core::Task& a, const SimulatedAdsSdk::Core::Task& b) {
  return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}
}  // namespace

class SimBanner : public BannerView, public std::enable_shared_from_this<SimBanner> {
 public:
  SimBanner(std::shared_ptr<SimulatedAdsSdk::Core> core, AdSize size, AdPosition position)
      : m_core(std::move(core)), size(size), position(position) {}
  void SetHandlers(AdHandlers h) override {
    std::lock_guard l(m_core->mutex);
    handlers = std::move(h);
  }
  void Load(const AdRequest&) override;
  void Show() override {
    std::lock_guard l(m_core->mutex);
    visible = true;
  }
  void Hide() override {
    std::lock_guard l(m_core->mutex);
    visible = false;
  }
  void Destroy() override {
    // Waits until a handler in flight has returned; after that Deliver sees destroyed and calls
    // nothing. A handler must therefore not call Destroy itself, as its thread already holds this
    // lock.
    std::lock_guard d(m_core->deliver);
    std::lock_guard l(m_core->mutex);
    destroyed = true;
  }
  float widthInPixels() const override {
    std::lock_guard l(m_core->mutex);
    return static_cast<float>(size.width) * DensityLocked();
  }
  float heightInPixels() const override {
    std::lock_guard l(m_core->mutex);
    return static_cast<float>(size.height) * DensityLocked();
  }
  // Pixels per banner unit: the setting, or else as a phone 360 units wide would have it, so a
  // banner keeps its share of a small window as of a phone's screen.
  float DensityLocked() const {
    if (m_core->options.density > 0) return m_core->options.density;
    // A width of 1080 gives 3 pixels per unit, so a 320x50 banner covers 960x150; a window 540
    // wide gives 1.5 and 480x75.
    const int width = m_core->safeArea ? m_core->safeArea->screenWidth() : 1080;
    return width > 0 ? static_cast<float>(width) / 360.f : 3.f;
  }

  std::shared_ptr<SimulatedAdsSdk::Core> m_core;
  AdSize size;
  AdPosition position;
  AdHandlers handlers;
  LoadState state = LoadState::Idle;
  uint64_t generation = 0;
  // True from the start, so a banner appears as soon as it has loaded, without a call to Show.
  bool visible = true;
  bool destroyed = false;
};

class SimInterstitial : public InterstitialAd, public std::enable_shared_from_this<SimInterstitial> {
 public:
  explicit SimInterstitial(std::shared_ptr<SimulatedAdsSdk::Core> core) : m_core(std::move(core)) {}
  void SetHandlers(AdHandlers h) override {
    std::lock_guard l(m_core->mutex);
    handlers = std::move(h);
  }
  void Load(const AdRequest&) override;
  bool IsLoaded() const override {
    std::lock_guard l(m_core->mutex);
    return state == LoadState::Loaded && !used && !destroyed;
  }
  void Show() override;
  void Destroy() override {
    std::lock_guard d(m_core->deliver);
    std::lock_guard l(m_core->mutex);
    destroyed = true;
    // Takes the ad off the screen at once, so the game gets its input back; no closed event
    // follows.
    if (m_core->showingInterstitial.get() == this) m_core->showingInterstitial.reset();
  }

  std::shared_ptr<SimulatedAdsSdk::Core> m_core;
  AdHandlers handlers;
  LoadState state = LoadState::Idle;
  uint64_t generation = 0;
  bool used = false;  // an interstitial is shown once
  bool destroyed = false;
};

class SimRewarded : public RewardedVideoAd, public std::enable_shared_from_this<SimRewarded> {
 public:
  explicit SimRewarded(SimulatedAdsSdk::Core* core) : m_core(core) {}
  void SetHandlers(RewardedHandlers h) override {
    std::lock_guard l(m_core->mutex);
    handlers = std::move(h);
  }
  void Load(const AdRequest&, const std::string& unitId) override;
  bool IsLoaded() const override {
    std::lock_guard l(m_core->mutex);
    return state == LoadState::Loaded;
  }
  void Show() override;

  SimulatedAdsSdk::Core* m_core;  // the core owns this object
  RewardedHandlers handlers;
  LoadState state = LoadState::Idle;
  uint64_t generation = 0;
  bool destroyed = false;  // never: the shared video lives as long as the SDK
};

namespace {
double SaneDelay(double seconds, double fallback) {
  // NaN has to be caught first, because clamp's comparisons are false for it and would let it
  // through. Infinity ends at the maximum.
  if (std::isnan(seconds)) return fallback;
  return std::clamp(seconds, 0.0, SimulatedAdsOptions::MaxDelaySeconds);
}
}  // namespace

SimulatedAdsSdk::Core::Core(SimulatedAdsOptions o) : options(std::move(o)) {
  const SimulatedAdsOptions defaults;
  options.loadDelaySeconds = SaneDelay(options.loadDelaySeconds, defaults.loadDelaySeconds);
  options.rewardSeconds = SaneDelay(options.rewardSeconds, defaults.rewardSeconds);
  rng.seed(options.seed ? options.seed : std::random_device{}());
  if (options.failureMessages.empty()) options.failureMessages.push_back("No fill.");
  if (options.ownThread) worker = std::thread([this] { Run(); });
}

SimulatedAdsSdk::Core::~Core() { Stop(); }

void SimulatedAdsSdk::Core::PostLocked(double delay, std::function<void()> fn) {
  // After Stop, new work is dropped silently, so calls on an ad that is still held queue nothing.
  if (stopping) return;
  tasks.push_back({NowLocked() + SaneDelay(delay, 0), nextSeq++, std::move(fn)});
  std::push_heap(tasks.begin(), tasks.end(), Later);
  wake.notify_all();
}

// Each task is moved out of the queue and the mutex released before it runs, because tasks lock
// the mutex themselves. Tasks posted meanwhile are picked up by the same loop if they are already
// due.
void SimulatedAdsSdk::Core::RunDueLocked(std::unique_lock<std::mutex>& l) {
  while (!stopping && !tasks.empty() && tasks.front().due <= NowLocked()) {
    std::pop_heap(tasks.begin(), tasks.end(), Later);
    auto fn = std::move(tasks.back().fn);
    tasks.pop_back();
    busy = true;
    l.unlock();
    fn();
    l.lock();
    busy = false;
  }
}

void SimulatedAdsSdk::Core::Run() {
  std::unique_lock l(mutex);
  while (!stopping) {
    RunDueLocked(l);
    if (stopping) break;
    idle.notify_all();
    // A short bounded wait, never a deadline computed from the due time: one that overflows
    // the clock's range returns at once, and the thread would spin holding the mutex.
    if (tasks.empty() || options.manualClock)
      wake.wait(l);
    else
      wake.wait_for(l, std::chrono::duration<double>(std::clamp(tasks.front().due - NowLocked(), 0.0, 1.0)));
  }
  idle.notify_all();
}

// The lock is released before the join, or Run could not take it to see stopping. A second call
// finds no joinable worker, which lets both destructors call this. It must not run on the worker
// thread, which cannot join itself.
void SimulatedAdsSdk::Core::Stop() {
  {
    std::lock_guard l(mutex);
    stopping = true;
    tasks.clear();
    wake.notify_all();
  }
  if (worker.joinable()) worker.join();
}

std::string SimulatedAdsSdk::Core::DrawOutcomeLocked() {
  // A share of 0.25 fails about one load in four. The constructor makes sure the message list has
  // an entry, so size() - 1 below cannot wrap.
  std::bernoulli_distribution fails(std::clamp(options.failureShare, 0.0, 1.0));
  if (!fails(rng)) return {};
  std::uniform_int_distribution<size_t> pick(0, options.failureMessages.size() - 1);
  return options.failureMessages[pick(rng)];
}

template <class Ad, class Pick>
void SimulatedAdsSdk::Core::Deliver(const std::shared_ptr<Ad>& ad, Pick pick) {
  // Held through the call so that Destroy can wait for it. The handler is copied out under the
  // mutex and called without it, so it can use calls such as IsLoaded, and a SetHandlers during
  // the call does not pull it away.
  std::lock_guard d(deliver);
  std::function<void()> call;
  {
    std::lock_guard l(mutex);
    if (ad->destroyed) return;
    call = pick(ad->handlers);
  }
  if (call) call();
}

namespace {
// Binds a handler and its arguments, or nothing when the handler is not set.
template <class F, class... A>
std::function<void()> Bind(const F& f, A... args) {
  if (!f) return {};
  return [f, args...] { f(args...); };
}

// The common load: one load at a time; its outcome lands after the delay on the SDK thread.
template <class Ad>
void StartLoad(SimulatedAdsSdk::Core* core, const std::shared_ptr<Ad>& ad, const char* what) {
  std::lock_guard l(core->mutex);
  // A load on an already loaded ad is allowed: its state goes back to Loading, which takes a
  // banner off the screen until the outcome arrives.
  if (ad->destroyed || ad->state == LoadState::Loading) return;
  ad->state = LoadState::Loading;
  const uint64_t gen = ++ad->generation;
  std::weak_ptr<Ad> weak = ad;
  core->PostLocked(core->options.loadDelaySeconds, [core, weak, gen, what] {
    auto self = weak.lock();
    if (!self) return;
    std::string failure;
    {
      std::lock_guard l2(core->mutex);
      if (self->destroyed || self->generation != gen) return;
      failure = core->DrawOutcomeLocked();
      self->state = failure.empty() ? LoadState::Loaded : LoadState::Failed;
    }
    // The mutex is free again from here on, because Deliver locks deliver first; still holding it
    // would reverse the lock order.
    Note(std::string(what) + (failure.empty() ? " loaded" : " failed to load: " + failure));
    if (failure.empty())
      core->Deliver(self, [](auto& h) { return Bind(h.loaded); });
    else
      core->Deliver(self, [failure](auto& h) { return Bind(h.failedToLoad, failure); });
  });
}

template <class Ad, class Pick>
void PostEventLocked(SimulatedAdsSdk::Core* core, const std::shared_ptr<Ad>& ad, double delay, Pick pick) {
  std::weak_ptr<Ad> weak = ad;
  // Events go through the queue instead of being called directly, because the caller holds the
  // mutex. The weak reference keeps a queued event from prolonging the ad's life.
  core->PostLocked(delay, [core, weak, pick] {
    if (auto self = weak.lock()) core->Deliver(self, pick);
  });
}
}  // namespace

void SimBanner::Load(const AdRequest&) {
  {
    std::lock_guard l(m_core->mutex);
    if (!m_core->initialized) Note("banner load before Initialize");
  }
  StartLoad(m_core.get(), shared_from_this(), "banner");
}

void SimInterstitial::Load(const AdRequest&) {
  {
    std::lock_guard l(m_core->mutex);
    if (used) return;  // a shown interstitial cannot be loaded again; create a new one
  }
  StartLoad(m_core.get(), shared_from_this(), "interstitial");
}

void SimInterstitial::Show() {
  std::lock_guard l(m_core->mutex);
  if (destroyed || state != LoadState::Loaded || used || m_core->showingInterstitial || m_core->rewardedShowing) {
    Note("interstitial not ready");
    return;
  }
  // The state stays Loaded, so used is what makes IsLoaded false and refuses another Show or Load.
  used = true;
  m_core->showingInterstitial = shared_from_this();
  PostEventLocked(m_core.get(), shared_from_this(), 0, [](auto& h) { return Bind(h.opening); });
}

void SimRewarded::Load(const AdRequest&, const std::string&) { StartLoad(m_core, shared_from_this(), "rewarded video"); }

void SimRewarded::Show() {
  std::lock_guard l(m_core->mutex);
  if (state != LoadState::Loaded || m_core->showingInterstitial || m_core->rewardedShowing) {
    Note("rewarded video not ready");
    return;
  }
  state = LoadState::Idle;  // a video plays once; the next needs a new load
  m_core->rewardedShowing = true;
  m_core->rewardGranted = false;
  m_core->rewardedStart = m_core->NowLocked();
  const uint64_t token = ++m_core->showToken;
  auto self = shared_from_this();
  PostEventLocked(m_core, self, 0, [](auto& h) { return Bind(h.opening); });
  PostEventLocked(m_core, self, 0, [](auto& h) { return Bind(h.started); });
  auto* core = m_core;
  core->PostLocked(core->options.rewardSeconds, [core, self, token] {
    {
      std::lock_guard l2(core->mutex);
      // Closing the video early cancels the reward. The token covers closing and showing again: if
      // show 1 is closed after 3 s and show 2 begins, timer 1 finds token 2 and leaves, and show 2
      // earns its reward on its own timer.
      if (!core->rewardedShowing || core->showToken != token) return;
      core->rewardGranted = true;
    }
    core->Deliver(self, [](auto& h) { return Bind(h.rewarded, Reward{"reward", 1}); });
  });
}

SimulatedAdsSdk::SimulatedAdsSdk(SimulatedAdsOptions options) : m_core(std::make_shared<Core>(std::move(options))) {
  // The video gets a raw pointer because the Core owns it; a shared one would form a cycle and
  // keep both alive.
  m_core->rewarded = std::make_shared<SimRewarded>(m_core.get());
}

SimulatedAdsSdk::~SimulatedAdsSdk() {
  // Stopping first means no task runs while the ads are released. A showing interstitial and the
  // Core hold each other, and the reset below breaks that cycle.
  m_core->Stop();
  std::lock_guard l(m_core->mutex);
  m_core->showingInterstitial.reset();
  m_core->rewarded.reset();
}

void SimulatedAdsSdk::Initialize(const std::string& appId) {
  std::lock_guard l(m_core->mutex);
  m_core->appId = appId;
  m_core->initialized = true;
  Note("initialised with " + appId);
}

std::shared_ptr<BannerView> SimulatedAdsSdk::CreateBanner(const std::string&, AdSize size, AdPosition position) {
  auto banner = std::make_shared<SimBanner>(m_core, size, position);
  std::lock_guard l(m_core->mutex);
  std::erase_if(m_core->banners, [](auto& w) { return w.expired(); });
  m_core->banners.push_back(banner);
  return banner;
}

std::shared_ptr<InterstitialAd> SimulatedAdsSdk::CreateInterstitial(const std::string&) {
  return std::make_shared<SimInterstitial>(m_core);
}

RewardedVideoAd& SimulatedAdsSdk::rewardedVideo() { return *m_core->rewarded; }

std::string SimulatedAdsSdk::appId() const {
  std::lock_guard l(m_core->mutex);
  return m_core->appId;
}

bool SimulatedAdsSdk::initialized() const {
  std::lock_guard l(m_core->mutex);
  return m_core->initialized;
}

namespace {
// Centred on the safe area and against its bottom (or top) edge, as a banner keeps clear of a
// notch or a home indicator. The safe area counts from the bottom-left corner.
Rect SafeRect(const SafeArea* area, float sw, float sh) {
  if (!area) return {0, 0, sw, sh};
  const Rect r = area->safeArea();
  // The far corner is clamped from the near one upwards, so the size cannot be negative. An area
  // wholly off the screen comes out empty and falls back to the full screen.
  const float x0 = std::clamp(r.x, 0.f, sw), y0 = std::clamp(r.y, 0.f, sh);
  const float x1 = std::clamp(r.xMax(), x0, sw), y1 = std::clamp(r.yMax(), y0, sh);
  if (x1 <= x0 || y1 <= y0) return {0, 0, sw, sh};
  return {x0, y0, x1 - x0, y1 - y0};
}

OverlayRect BannerRect(const SimBanner& b, const SafeArea* area, float sw, float sh) {
  const Rect safe = SafeRect(area, sw, sh);
  const float w = static_cast<float>(b.size.width) * b.DensityLocked();
  const float h = static_cast<float>(b.size.height) * b.DensityLocked();
  const float x = safe.x + (safe.width - w) * 0.5f;
  // Flips from the bottom-left origin to the overlay's top-left one. With sh 1920, a safe area
  // from y 50 to 1820 and h 150, a bottom banner starts at 1720 and ends 50 pixels above the edge;
  // a top one starts at 100.
  const float y = b.position == AdPosition::Bottom ? sh - safe.y - h : sh - safe.yMax();
  return {x, y, w, h};
}
}  // namespace

void SimulatedAdsSdk::SetSafeArea(const SafeArea* area) {
  std::lock_guard l(m_core->mutex);
  // The pointer is kept and used under this mutex, so the area must stay alive until it is
  // replaced and must not call back into the SDK.
  m_core->safeArea = area;
}

AdsOverlay SimulatedAdsSdk::Overlay(int screenWidth, int screenHeight) const {
  const float sw = static_cast<float>(screenWidth), sh = static_cast<float>(screenHeight);
  AdsOverlay out;
  std::lock_guard l(m_core->mutex);
  for (auto& weak : m_core->banners) {
    auto b = weak.lock();
    if (!b || b->destroyed || !b->visible || b->state != LoadState::Loaded) continue;
    const OverlayRect r = BannerRect(*b, m_core->safeArea, sw, sh);
    out.items.push_back({"banner", r, {0.16f, 0.16f, 0.18f, 1}, "Test Ad: Banner 320x50", Color::white(), r.h * 0.36f});
  }
  const bool interstitial = m_core->showingInterstitial != nullptr;
  if (!interstitial && !m_core->rewardedShowing) return out;
  out.blocksInput = true;
  // Sizes follow the shorter side, so they are the same in portrait and landscape: 1080 gives a
  // close button of 108 and a margin of 32.4.
  const float unit = std::min(sw, sh);
  const float closeSize = unit * 0.1f, margin = unit * 0.03f;
  if (interstitial) {
    out.items.push_back({"interstitial", {0, 0, sw, sh}, {0.10f, 0.32f, 0.62f, 1}, "Test Ad: Interstitial",
                         Color::white(), unit * 0.06f});
  } else {
    // The text rounds this up, so 4.2 s left reads 5. The floor of 0 covers the moment between the
    // due time and the task that grants the reward.
    const double left = m_core->options.rewardSeconds - (m_core->NowLocked() - m_core->rewardedStart);
    const std::string text = m_core->rewardGranted
                                 ? "Reward granted"
                                 : "Reward in " + std::to_string(static_cast<int>(std::ceil(std::max(0.0, left))));
    out.items.push_back({"rewarded", {0, 0, sw, sh}, {0.05f, 0.05f, 0.06f, 1}, "Test Ad: Rewarded Video",
                         Color::white(), unit * 0.06f});
    out.items.push_back({"countdown", {0, sh * 0.6f, sw, unit * 0.1f}, Color::clear(), text,
                         {1, 0.85f, 0.2f, 1}, unit * 0.05f});
  }
  // The close button keeps clear of a notch, as the ad's own view would.
  const Rect safe = SafeRect(m_core->safeArea, sw, sh);
  out.items.push_back({"close", {safe.xMax() - closeSize - margin, sh - safe.yMax() + margin, closeSize, closeSize}, {0, 0, 0, 0.6f}, "X",
                       Color::white(), closeSize * 0.6f});
  return out;
}

bool SimulatedAdsSdk::Tap(float x, float y, int screenWidth, int screenHeight) {
  // Overlay and CloseFullscreen lock the mutex themselves, so it is taken only below this part.
  // While a full-screen ad is up, a tap outside the close button is swallowed.
  const AdsOverlay overlay = Overlay(screenWidth, screenHeight);
  if (overlay.blocksInput) {
    if (const auto* close = overlay.Find("close"); close && close->rect.Contains(x, y)) CloseFullscreen();
    return true;
  }
  const float sw = static_cast<float>(screenWidth), sh = static_cast<float>(screenHeight);
  std::lock_guard l(m_core->mutex);
  for (auto& weak : m_core->banners) {
    auto b = weak.lock();
    if (!b || b->destroyed || !b->visible || b->state != LoadState::Loaded) continue;
    if (!BannerRect(*b, m_core->safeArea, sw, sh).Contains(x, y)) continue;
    // A click on a banner opens the advertiser's page outside the game.
    PostEventLocked(m_core.get(), b, 0, [](auto& hs) { return Bind(hs.opening); });
    PostEventLocked(m_core.get(), b, 0, [](auto& hs) { return Bind(hs.leavingApplication); });
    return true;
  }
  return false;
}

bool SimulatedAdsSdk::CloseFullscreen() {
  std::lock_guard l(m_core->mutex);
  if (auto ad = std::move(m_core->showingInterstitial)) {
    m_core->showingInterstitial.reset();
    // The queued event holds only a weak reference, so closed arrives only if the caller still has
    // the ad.
    PostEventLocked(m_core.get(), ad, 0, [](auto& h) { return Bind(h.closed); });
    return true;
  }
  if (m_core->rewardedShowing) {
    m_core->rewardedShowing = false;
    PostEventLocked(m_core.get(), m_core->rewarded, 0, [](auto& h) { return Bind(h.closed); });
    return true;
  }
  return false;
}

bool SimulatedAdsSdk::fullscreenShowing() const {
  std::lock_guard l(m_core->mutex);
  return m_core->showingInterstitial || m_core->rewardedShowing;
}

double SimulatedAdsSdk::now() const {
  std::lock_guard l(m_core->mutex);
  return m_core->NowLocked();
}

// Moves the manual clock and returns once the tasks then due have run. Time jumps in one step:
// after AdvanceTime(5) from 0, a load with a 1 s delay started by one of those tasks is due at 6.
void SimulatedAdsSdk::AdvanceTime(double seconds) {
  {
    std::lock_guard l(m_core->mutex);
    if (!m_core->options.manualClock) return;
    m_core->manualNow += seconds;
    m_core->wake.notify_all();
  }
  WaitIdle();
}

void SimulatedAdsSdk::WaitIdle() {
  std::unique_lock l(m_core->mutex);
  if (!m_core->options.ownThread) {
    m_core->RunDueLocked(l);
    return;
  }
  m_core->wake.notify_all();
  // Tasks due later are not waited for. busy is part of the test because a running task has
  // already left the queue; for the same reason a handler on the worker thread must not call this,
  // as it would wait for itself.
  m_core->idle.wait(l, [&] {
    return m_core->stopping ||
           (!m_core->busy && (m_core->tasks.empty() || m_core->tasks.front().due > m_core->NowLocked()));
  });
}

void SimulatedAdsSdk::Poll() {
  // ownThread does not change after construction, so it is read without the lock.
  if (m_core->options.ownThread) return;
  std::unique_lock l(m_core->mutex);
  m_core->RunDueLocked(l);
}

}  // namespace engine::ads

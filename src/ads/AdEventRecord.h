#pragma once
// What the ads SDK's handlers leave for the ad manager's next update. Handlers run on the
// SDK's threads and the manager on the main thread, so every access goes through With(),
// which holds the lock for the whole read-modify-write: an event is either seen by the
// update that takes it or left for the next one, never dropped.
#include <deque>
#include <mutex>
#include <string>

namespace firelane {

class AdEventRecord {
 public:
  struct State {
    bool m_rewardVideoEnded = false;
    bool m_rewardVideoClosed = false;
    std::string m_rewardVideoLoadFail;  // empty: no failure pending
    bool m_interstitialLoaded = false;
    bool m_interstitialClosed = false;
    bool m_ingamebannerLoaded = false;
    std::deque<std::string> m_logs;  // oldest first
  };

  template <class F>
  auto With(F&& f) {
    std::lock_guard lock(m_mutex);
    return f(m_state);
  }

 private:
  std::mutex m_mutex;
  State m_state;
};

}  // namespace firelane

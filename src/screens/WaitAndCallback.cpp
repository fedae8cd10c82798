#include "screens/WaitAndCallback.h"

namespace firelane {

void WaitAndCallback::SetCallback(float time, float volumn, Callback func) {
  m_time = time;
  m_volumn = volumn;
  m_onCallback = std::move(func);
  StopRoutine(m_wait);
  m_wait = StartRoutine(CoWait());
}

engine::Routine WaitAndCallback::CoWait() {
  co_await engine::WaitSeconds{m_time};
  // The value of the moment the wait ends, and a copy: the callback may set a new one.
  Callback callback = m_onCallback;
  if (callback) callback(m_volumn);
}

}  // namespace firelane

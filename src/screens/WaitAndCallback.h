#pragma once
// Calls a callback with a value after a delay of game time; a new request replaces a pending
// one, so only the latest callback runs.
#include <functional>

#include "platform/core/Component.h"

namespace firelane {

class WaitAndCallback : public engine::Component {
 public:
  using Callback = std::function<void(float volumn)>;

  void SetCallback(float time, float volumn, Callback func);

  float time() const { return m_time; }
  float volumn() const { return m_volumn; }

 private:
  engine::Routine CoWait();

  float m_time = 0;
  float m_volumn = 0;
  Callback m_onCallback;
  engine::RoutineHandle m_wait;
};

}  // namespace firelane

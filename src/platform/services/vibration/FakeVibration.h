#pragma once
#include "platform/services/vibration/Vibration.h"

namespace engine {

// The test double: counts the buzzes.
class FakeVibration : public Vibration {
 public:
  void Vibrate() override { ++count; }
  int count = 0;
};

}  // namespace engine

#pragma once
// The device's vibration: one short buzz.
namespace engine {

class Vibration {
 public:
  virtual ~Vibration() = default;
  virtual void Vibrate() = 0;

  // The service the game uses; null until the application (or a test) installs one.
  static Vibration* current();
  static void SetCurrent(Vibration* service);
};

// The test double: counts the buzzes.
class FakeVibration : public Vibration {
 public:
  void Vibrate() override { ++count; }
  int count = 0;
};

}  // namespace engine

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

}  // namespace engine

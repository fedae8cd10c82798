#pragma once
// What a paced frame loop needs from the window it runs in: a steady clock, a way to sleep
// that wakes on the first event, whether anything can be seen, and whether input came.
namespace engine {

class FrameHost {
 public:
  virtual ~FrameHost() = default;
  // Seconds on a steady clock.
  virtual double Now() = 0;
  // Sleeps up to `seconds` (forever when infinite), waking early when an event arrives, and
  // reads the events so visibility and input are current.
  virtual void WaitForEvents(double seconds) = 0;
  // False while hidden, minimised or in the background.
  virtual bool visible() const = 0;
  // True once after input (touch, mouse, key, text) arrived since the last call.
  virtual bool TakeInputArrived() = 0;
};

}  // namespace engine

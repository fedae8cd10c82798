#pragma once
// Turns mouse and touch into press, drag, release, click and scroll events for the topmost
// enabled collider under the finger. The window (or a script, or a test) queues raw events;
// the camera delivers them at the input step of the next frame.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Node;

struct TouchEvent {
  enum class Phase { Down, Move, Up, Scroll };
  Phase phase = Phase::Down;
  int id = 0;          // finger id; the mouse is -1
  Vec2 screen;         // pixels, origin top left, y down
  float scroll = 0;    // wheel steps, for Scroll
  bool mouse = false;  // mouse thresholds are smaller than a finger's
};

// One finger (or the mouse) from press to release.
struct MouseOrTouch {
  int id = 0;
  bool mouse = false;
  Vec2 pos;         // screen position now
  Vec2 delta;       // screen movement of the last event
  Vec2 totalDelta;  // screen movement since the press
  Node* pressed = nullptr;  // refreshed from the ids at every event: nodes may be destroyed
  Node* current = nullptr;
  uint64_t pressedId = 0;
  uint64_t currentId = 0;
  bool dragStarted = false;
  bool clickNotification = true;
  float pressTime = 0;
};

class UICamera : public Component {
 public:
  // The screen in pixels and the UI's virtual height: world units are virtual pixels with the
  // origin at the screen's centre and y up.
  Vec2 screenSize{1080, 1920};
  float virtualHeight = 1920;

  float touchDragThreshold = 40;
  float touchClickThreshold = 40;
  float mouseDragThreshold = 4;
  float mouseClickThreshold = 10;

  // The camera delivering the event being handled and its touch (null outside handlers,
  // except that currentTouch stays on the last touch for polling code).
  static UICamera* current;
  static MouseOrTouch* currentTouch;
  // The first enabled UI camera.
  static UICamera* main();

  static void QueueEvent(const TouchEvent& e);
  static void ClearQueue();
  // Views over the UI (a platform's ads) see every queued touch first, the last added first;
  // a touch a filter takes never reaches the UI.
  static int AddTouchFilter(std::function<bool(const TouchEvent&)> filter);
  static void RemoveTouchFilter(int id);

  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  // The node of the topmost enabled collider under a screen point, or null.
  Node* Raycast(Vec2 screen) const;
  // Clicks delivered so far, for scripts that wait for a button to react.
  int clickCount() const { return m_clicks; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Delivers every queued event now; the engine calls this at its input step.
  void ProcessEvents();

 private:
  void Down(const TouchEvent& e);
  void Move(const TouchEvent& e);
  void Up(const TouchEvent& e);
  void Scroll(const TouchEvent& e);
  void Resolve(MouseOrTouch& t) const;

  std::map<int, MouseOrTouch> m_touches;
  int m_hook = 0;
  int m_clicks = 0;
};

}  // namespace engine

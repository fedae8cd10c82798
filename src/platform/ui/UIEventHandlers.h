#pragma once
// What a component implements to hear the UI camera's touch events on its node. Every
// component of the touched node that implements one of these is told.
#include "platform/core/Math.h"

namespace engine {

class IPressHandler {
 public:
  virtual ~IPressHandler() = default;
  virtual void OnPress(bool pressed) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDragStart() {}
  // Screen pixels moved since the last drag event (the first one carries the whole movement).
  virtual void OnDrag(Vec2 delta) = 0;
  virtual void OnDragEnd() {}
};

class IClickHandler {
 public:
  virtual ~IClickHandler() = default;
  virtual void OnClick() = 0;
};

class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(float delta) = 0;
};

}  // namespace engine

#pragma once
// Sits on a tile's touch area: turns the UI camera's press, release and drag reports into
// ITileInputTouch calls carrying the finger's displacement since the press, in board units.
#include "game/ITileInputTouch.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UIEventHandlers.h"

namespace firelane {

class TileInputTouch : public engine::Component, public engine::IPressHandler, public engine::IDragHandler {
 public:
  engine::Vec3 dragStartPos;

  ITileInputTouch* parent() const { return m_parent; }
  void Awake() override;
  void OnPress(bool pressed) override;
  void OnDrag(engine::Vec2 delta) override;

 private:
  // The current touch in the parent frame, depth dropped; false without a touch.
  bool TouchInFrame(engine::Vec3& world, engine::Vec3& local) const;
  ITileInputTouch* m_parent = nullptr;
};

}  // namespace firelane

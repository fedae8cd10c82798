#pragma once
// What a tile's touch area talks to: the frame displacements are measured in, and the press
// (with the finger's displacement since the press) and drag reports.
#include "platform/core/Math.h"

namespace engine {
class Node;
}

namespace firelane {

class ITileInputTouch {
 public:
  virtual ~ITileInputTouch() = default;
  virtual engine::Node* GetParentFrame() const = 0;
  virtual void Press(bool pressOn, engine::Vec3 worldPos, engine::Vec3 pos) = 0;
  virtual void Drag(engine::Vec3 worldPos, engine::Vec3 pos) = 0;
};

}  // namespace firelane

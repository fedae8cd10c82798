#pragma once
// Keeps the UI camera's screen size in step with the window and its virtual height with the
// root's (the design height when no root is given), so touches map to a resized window.
#include "platform/core/Component.h"

namespace engine {
class UICamera;
class UIRoot;
}  // namespace engine

namespace firelane {

class CameraSync : public engine::Component {
 public:
  engine::UICamera* camera = nullptr;
  engine::UIRoot* root = nullptr;
  void Update() override;
};

}  // namespace firelane

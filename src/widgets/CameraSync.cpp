/*
 * Copies the window size and the root's active height into the camera on each Update; camera must
 * be set, root may be null.
 */
#include "widgets/CameraSync.h"

#include "platform/render/Screen.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"

namespace firelane {

void CameraSync::Update() {
  camera->screenSize = {static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)};
  camera->virtualHeight = static_cast<float>(root ? root->activeHeight() : engine::UIRoot::DesignHeight);
}

}  // namespace firelane

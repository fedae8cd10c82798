/*
 * Looks up the active blur at each draw, not at construction, so one enabled later still takes
 * effect; with none active, no backdrop is marked.
 */
#include "platform/services/blur/UIBlurBackdrop.h"

#include "platform/core/Node.h"
#include "platform/services/blur/CameraBlur.h"
#include "platform/ui/UIDrawer.h"

namespace engine {

UIBlurBackdrop::UIBlurBackdrop() {
  depth = BackdropDepth;
  onBeforeDraw = [](UIDrawContext& ctx) {
    if (CameraBlur* blur = CameraBlur::active()) ctx.list.MarkBackdrop(&blur->effect());
  };
}

UIBlurBackdrop* UIBlurBackdrop::AddTo(Node* panelNode) {
  Node* n = panelNode->AddChild("BlurBackdrop");
  return n->AddComponent<UIBlurBackdrop>();
}

}  // namespace engine

#pragma once
// The popups' templates (one per popup kind) and the layer that holds them: a panel of its own
// depth (60, 70, ... as the manager hands them out), a dimmed backdrop over the whole screen
// that is the empty-space button, a framed dialog that pops open, keyed labels and buttons.
#include "platform/core/Template.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace firelane {

class PopupManager;

engine::Template MakeNoticeTemplate();
engine::Template MakePausePopupTemplate();
engine::Template MakeResultPopupTemplate();
engine::Template MakeOptionPopupTemplate();
engine::Template MakeExitPopupTemplate();

// Creates the popup manager, the popups' parent under uiRoot and the five templates in the
// manager's order. The popups themselves are made by PopupManager::Load(), which the start-up
// sequence calls once; onBlurRequest is the scene's to wire.
PopupManager* BuildPopupLayer(engine::Scene& scene, engine::Node* uiRoot);

}  // namespace firelane

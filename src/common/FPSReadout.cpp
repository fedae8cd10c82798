/*
 * Registers a draw callback while enabled, which asks the sibling FPSDisplay for its label on each
 * draw.
 */
#include "common/FPSReadout.h"

#include "common/FPSDisplay.h"
#include "common/Const.h"
#include "platform/core/Node.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIDrawer.h"

namespace firelane {

void FPSReadout::OnEnable() {
  // The callback captures this, so OnDisable must remove it before the component goes away.
  m_overlay = engine::UIDrawer::AddOverlay([this](engine::DrawList& list) {
    // Looked up per draw, so either may appear later.
    const FPSDisplay* fps = GetComponent<FPSDisplay>();
    const Const* c = Const::Inst();
    if (!fps || !c) return;
    if (auto r = fps->GetReadout(engine::Screen::width, engine::Screen::height, c->isShowFPS))
      m_text.Draw(list, r->text, r->box, r->fontSize, r->colour);
  });
}

void FPSReadout::OnDisable() {
  engine::UIDrawer::RemoveOverlay(m_overlay);
  m_overlay = 0;
}

}  // namespace firelane

/*
 * Measures touches in the parent's frame and reports them as displacements. OnPress stores the
 * start point that each OnDrag subtracts, so a drag relies on the press before it.
 */
#include "game/TileInputTouch.h"

#include "common/Debug.h"
#include "platform/core/Node.h"
#include "platform/ui/UICamera.h"

namespace firelane {

void TileInputTouch::Awake() {
  // Takes the nearest receiver, beginning with this node itself.
  for (engine::Node* n = node(); n && !m_parent; n = n->parent()) m_parent = n->GetComponent<ITileInputTouch>();
}

bool TileInputTouch::TouchInFrame(engine::Vec3& world, engine::Vec3& local) const {
  const engine::MouseOrTouch* touch = engine::UICamera::currentTouch;
  const engine::UICamera* cam = engine::UICamera::current ? engine::UICamera::current : engine::UICamera::main();
  if (!touch || !cam) return false;
  world = cam->ScreenToWorldPoint(touch->pos);
  world.z = 0;
  engine::Node* frame = m_parent ? m_parent->GetParentFrame() : nullptr;
  // The board's frame stays put while the tile follows the finger; measured in the tile's own
  // frame, the drag would shift with the tile.
  local = frame ? frame->InverseTransformPoint(world) : world;
  return true;
}

void TileInputTouch::OnPress(bool pressed) {
  if (!m_parent) return;
  // A release needs no touch position, so it gets through even when there is no current touch.
  if (!pressed) {
    dragStartPos = {};
    m_parent->Press(false, {}, {});
    return;
  }
  engine::Vec3 world, local;
  if (!TouchInFrame(world, local)) return;
  dragStartPos = local;
  m_parent->Press(true, world, {});
}

void TileInputTouch::OnDrag(engine::Vec2) {
  engine::Vec3 world, local;
  if (!TouchInFrame(world, local)) {
    Debug::LogError("[GameStage] OnDrag MouseOrTouch is null!!");
    return;
  }
  if (m_parent) m_parent->Press(true, world, local - dragStartPos);
}

}  // namespace firelane

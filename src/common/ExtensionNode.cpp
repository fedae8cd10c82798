/*
 * Changes positions, layers and alpha on objects the caller owns, and ignores null ones. World
 * positions go through the node's accessors, whereas local ones are written into its field
 * component by component, so the untouched axes keep their values.
 */
#include "common/ExtensionNode.h"

#include "platform/core/Node.h"
#include "platform/ui/UIWidget.h"

namespace firelane {

void Extension::SetPosition(engine::Node* node, float x, float y) {
  if (!node) return;
  const engine::Vec3 p = node->position();
  // Passes the z just read back in, since the setter replaces the whole vector.
  node->SetPosition({x, y, p.z});
}
void Extension::SetPosition(engine::Node* node, engine::Vec2 xy) { SetPosition(node, xy.x, xy.y); }

void Extension::SetLocalPosition(engine::Node* node, float x, float y) {
  if (!node) return;
  node->localPosition.x = x;
  node->localPosition.y = y;
}
void Extension::SetLocalPosition(engine::Node* node, engine::Vec2 xy) { SetLocalPosition(node, xy.x, xy.y); }

void Extension::SetPosX(engine::Node* node, float x) {
  if (node) node->localPosition.x = x;
}
void Extension::SetPosY(engine::Node* node, float y) {
  if (node) node->localPosition.y = y;
}
void Extension::SetPosZ(engine::Node* node, float z) {
  if (node) node->localPosition.z = z;
}

void Extension::ChangeLayersRecursively(engine::Node* node, int layer) {
  if (!node) return;
  node->layer = layer;
  // The parent's layer is set before descending; a leaf simply has no further calls.
  for (const auto& child : node->children()) ChangeLayersRecursively(child.get(), layer);
}

void Extension::SetAlpha(engine::UIWidget* widget, float a) {
  if (!widget) return;
  widget->color.a = a;
}

}  // namespace firelane

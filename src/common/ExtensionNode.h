#pragma once
// Small setters on scene nodes and widgets: positions, layers, alpha.
#include "platform/core/Math.h"

namespace engine {
class UIWidget;
class Node;
}  // namespace engine

namespace firelane::Extension {

void SetPosition(engine::Node* node, float x, float y);  // world x and y, z kept
void SetPosition(engine::Node* node, engine::Vec2 xy);
void SetLocalPosition(engine::Node* node, float x, float y);
void SetLocalPosition(engine::Node* node, engine::Vec2 xy);
void SetPosX(engine::Node* node, float x);  // local position components
void SetPosY(engine::Node* node, float y);
void SetPosZ(engine::Node* node, float z);
// The node's layer, then every descendant's, in pre-order.
void ChangeLayersRecursively(engine::Node* node, int layer);
// Replaces the colour's alpha of a label, sprite or texture widget; keeps r, g and b.
void SetAlpha(engine::UIWidget* widget, float a);

}  // namespace firelane::Extension

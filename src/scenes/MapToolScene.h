#pragma once
// The map tool's scene: the ten editor boards (an Answer and a Quiz board per size), the
// selection marker, the palette in its three panels, the file-name field, the status line and
// a button for every editor operation, laid out for a desktop window.
#include <string>

#include "editor/MapTool.h"
#include "editor/MapToolManager.h"

namespace engine {
class Scene;
class Node;
}  // namespace engine

namespace firelane {

// Builds the scene under a new UI root and returns the root's node. The editor reads and
// saves the plain development tables; `initialFile` names a stage to load at start. The
// scene's switches come from Config/MapTool.
engine::Node* BuildMapToolScene(engine::Scene& scene, const std::string& initialFile = "");

}  // namespace firelane

#pragma once
// The widget gallery: a development scene showing every kind of widget, the three languages,
// sliced and filled sprites, clipping, panel alpha and draw order on one screen.
namespace engine {
class Scene;
class Node;
}  // namespace engine

namespace firelane {

// Builds the gallery under a new UI root of the scene and returns the root's node.
engine::Node* BuildGalleryScene(engine::Scene& scene);

}  // namespace firelane

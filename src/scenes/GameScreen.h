#pragma once
// The game screen's scene objects: the scenery, one board per size, the top bar with the level
// label and the back button, the item buttons with their badges, the swap prompts, the state
// objects and the ready animation.
namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace firelane {

class GameStage;

// Panels draw from depth 0 (scenery) to 14 (the controls), under the lobby's and the popups'.
GameStage* BuildGameScreen(engine::Scene& scene, engine::Node* parent);

}  // namespace firelane

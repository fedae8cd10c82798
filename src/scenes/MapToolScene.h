#pragma once
// The map tool's scene: the ten editor boards (an Answer and a Quiz board per size), the
// selection marker, the palette in its three panels, the file name, the status line and a
// button for every editor operation, laid out for a desktop window.
#include <array>
#include <string>

#include "editor/MapToolEditor.h"
#include "game/GameWaterPipe.h"

namespace engine {
class Scene;
class Node;
class UILabel;
}  // namespace engine

namespace firelane {

// Draws the editor's state: the pair of boards of its size, the marker over the selection,
// the file name and the status line.
class MapTool : public engine::Component {
 public:
  std::array<GameWaterPipe*, 5> m_goGameWaterPipeAnswer{};
  std::array<GameWaterPipe*, 5> m_goGameWaterPipeQuiz{};
  engine::Node* m_goSelectedTileInMap = nullptr;
  engine::UILabel* m_goInputFileNameText = nullptr;
  engine::UILabel* m_goShowText = nullptr;
  MapToolEditor* m_editor = nullptr;

  void LateUpdate() override;

 private:
  void Sync(GameWaterPipe* pipe, const EditorBoard& board);
  GameValue::MapType m_shownType = GameValue::MapType::None;
};

// Loads the tables, then starts the editor.
class MapToolManager : public engine::Component {
 public:
  MapToolEditor* m_editor = nullptr;
  std::string m_initialFile;  // loaded once the editor has started, when set
  static MapToolManager* Inst();
  void Awake() override;
  void Start() override { Init(); }
  void OnDestroy() override;
  void Init();
};

// Builds the scene under a new UI root and returns the root's node. The editor reads and
// saves the plain development tables; `initialFile` names a stage to load at start.
engine::Node* BuildMapToolScene(engine::Scene& scene, const std::string& initialFile = "");

}  // namespace firelane

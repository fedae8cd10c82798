#pragma once
#include <array>
#include <string>
#include <vector>

#include "editor/MapToolEditor.h"
#include "game/GameWaterPipe.h"
#include "platform/core/Template.h"

namespace engine {
class Node;
class UIInput;
class UILabel;
}  // namespace engine

namespace firelane {

class MapToolTileIcon;

// Shows the editor: the pair of boards of its size play on the editor's Answer and Quiz states
// themselves, with the marker over the selection, the file name, the status line and the
// boards' stage code. From the first frame all ten boards are playing, so tiles can also be slid
// by touch.
class MapTool : public engine::Component {
 public:
  std::array<GameWaterPipe*, 5> m_goGameWaterPipeAnswer{};
  std::array<GameWaterPipe*, 5> m_goGameWaterPipeQuiz{};
  // Where the boards' cells start, for the selection marker.
  engine::Vec3 m_answerOrigin, m_quizOrigin;
  engine::Node* m_goSelectedTileInMap = nullptr;
  engine::UIInput* m_goInputFileName = nullptr;
  engine::UILabel* m_goInputFileNameText = nullptr;
  engine::UILabel* m_goShowText = nullptr;
  // The code of the boards as they stand, to share the stage; empty while no code can hold them.
  engine::UILabel* m_goStageCode = nullptr;
  // The palette: one panel (with a grid) per icon group, and the icon.
  std::array<engine::Node*, 3> m_parentTileIcon{};
  engine::Template m_templateTileIcon;
  MapToolEditor* m_editor = nullptr;

  // Builds the palette's icons once, from the editor's sorted tile lists.
  void LoadTileList();
  const std::vector<MapToolTileIcon*>& tileIcons() const { return m_tileIcons; }
  // The field's value becomes the editor's file name and the file-name label's text.
  void OnClickedInputChange();

  void LateUpdate() override;

 private:
  std::vector<MapToolTileIcon*> m_tileIcons;
  GameValue::MapType m_shownType = GameValue::MapType::None;
  bool m_isInit = false;
};

}  // namespace firelane

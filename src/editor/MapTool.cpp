/*
 * Mirrors the level editor's state on screen and builds its tile palette. LateUpdate polls the
 * editor instead of being notified: it starts the boards once, swaps the shown pair when the map
 * type changes, then refreshes the marker, labels and stage code. The file name travels both ways,
 * from the field through OnClickedInputChange to the editor, and from the editor back into the
 * field while the field isn't selected.
 */
#include "editor/MapTool.h"

#include "common/Format.h"
#include "data/CSVManager.h"
#include "editor/MapToolTileIcon.h"
#include "game/Tile.h"
#include "levels/StageCode.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "rules/MapInfo.h"

using namespace engine;

namespace firelane {

void MapTool::LoadTileList() {
  // The icon list doubles as the "built" flag. A call made before the editor's Init finds an empty
  // palette and adds nothing, so a later call can still build the icons.
  if (!m_tileIcons.empty() || !m_editor || !m_templateTileIcon) return;
  const auto& palette = m_editor->palette();
  for (size_t panel = 0; panel < palette.size() && panel < m_parentTileIcon.size(); ++panel) {
    Node* parent = m_parentTileIcon[panel];
    if (!parent) continue;
    for (const auto& tile : palette[panel]) {
      Node* n = scene()->Instantiate(m_templateTileIcon, parent);
      n->SetName(Format("TileIcon_{0}", tile->key()));
      if (auto* icon = n->GetComponent<MapToolTileIcon>()) {
        icon->Init(tile, m_editor);
        m_tileIcons.push_back(icon);
      }
    }
    if (auto* grid = parent->GetComponent<UIGrid>()) grid->Reposition();
  }
}

void MapTool::OnClickedInputChange() {
  if (!m_goInputFileName) return;
  if (m_editor) m_editor->fileName = m_goInputFileName->value();
  if (m_goInputFileNameText) m_goInputFileNameText->text = m_goInputFileName->value();
}

void MapTool::LateUpdate() {
  if (!m_editor || m_editor->mapType() == GameValue::MapType::None) return;
  if (!m_isInit) {
    for (size_t i = 0; i < m_goGameWaterPipeAnswer.size(); ++i) {
      m_goGameWaterPipeAnswer[i]->PlayGame();
      m_goGameWaterPipeQuiz[i]->PlayGame();
    }
    m_isInit = true;
  }
  const auto type = m_editor->mapType();
  // The map type's value indexes both MapInfos and the two board arrays, so their order has to
  // match the enum. None has been ruled out above.
  const auto idx = static_cast<size_t>(type);
  const MapInfo& info = GameValue::MapInfos[idx];
  // m_shownType starts as None, so the first frame with a map type enters here. A reset or load at
  // the same size skips the block, as the sessions stay attached.
  if (type != m_shownType) {
    for (size_t i = 0; i < m_goGameWaterPipeAnswer.size(); ++i) {
      m_goGameWaterPipeAnswer[i]->node()->SetActive(i == idx);
      m_goGameWaterPipeQuiz[i]->node()->SetActive(i == idx);
    }
    // The boards of the editor's size show the editor's own two sessions: a touch slide is the
    // editor's move, and every edit and random slide of the editor is played on them.
    for (size_t i = 0; i < m_goGameWaterPipeAnswer.size(); ++i) {
      m_goGameWaterPipeAnswer[i]->AttachSession(i == idx ? &m_editor->answerSession() : nullptr);
      m_goGameWaterPipeQuiz[i]->AttachSession(i == idx ? &m_editor->quizSession() : nullptr);
    }
    auto channel = CSVManager::Inst().GetChannelInfo(1);
    m_goGameWaterPipeAnswer[idx]->Init(info, channel, nullptr, nullptr);
    m_goGameWaterPipeQuiz[idx]->Init(info, channel, nullptr, nullptr);
    m_shownType = type;
  }
  if (m_goSelectedTileInMap) {
    const IntVec2 sel = m_editor->selection();
    const int n = m_editor->size();
    // With n = 4, selection (5, 2) lies on the Quiz: currSelectPos gives (1, 2), measured from
    // m_quizOrigin. Selection (3, 2) stays on the Answer.
    const Vec3 origin = sel.x < n ? m_answerOrigin : m_quizOrigin;
    m_goSelectedTileInMap->localPosition = origin + GameValue::GetPos(m_editor->currSelectPos(), info);
    m_goSelectedTileInMap->localScale = {info.scale, info.scale, 1};
  }
  // A name the editor chose (next file, the range check, the saved name) goes into the field;
  // the field's change handler passes it on to the label.
  if (m_goInputFileName && !m_goInputFileName->isSelected() && m_goInputFileName->value() != m_editor->fileName)
    m_goInputFileName->SetValue(m_editor->fileName);
  if (m_goShowText) m_goShowText->text = m_editor->showText();
  if (m_goStageCode) {
    const std::string code = StageCode::Encode(m_editor->answer(), m_editor->quiz()).value_or("");
    if (m_goStageCode->text != code) m_goStageCode->text = code;
  }
}

}  // namespace firelane

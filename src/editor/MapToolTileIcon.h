#pragma once
// One icon of the map tool's palette: the tile's picture, with the start or end marker turned
// to the tile's in-direction; a click puts the tile into the editor's selected cell.
#include <memory>

#include "rules/CSVTileInfo.h"
#include "platform/core/Component.h"

namespace engine {
class Node;
class UISprite;
}  // namespace engine

namespace firelane {

class MapToolEditor;

class MapToolTileIcon : public engine::Component {
 public:
  // Scene data.
  engine::UISprite* m_goIcon = nullptr;
  engine::Node* m_goStart = nullptr;
  engine::Node* m_goEnd = nullptr;

  void Init(std::shared_ptr<const CSVTileInfo> csv, MapToolEditor* parent);
  void OnClickedIcon();

  const std::shared_ptr<const CSVTileInfo>& csv() const { return m_csv; }

 private:
  MapToolEditor* m_parent = nullptr;
  std::shared_ptr<const CSVTileInfo> m_csv;
};

}  // namespace firelane

/*
 * Ties one palette icon to a tile and to the editor that receives it. Init stores both, then sets
 * the picture and the markers by the tile's type; until it has run with a tile, a click does
 * nothing.
 */
#include "editor/MapToolTileIcon.h"

#include "common/Debug.h"
#include "common/Format.h"
#include "editor/MapToolEditor.h"
#include "platform/core/Node.h"
#include "platform/ui/UISprite.h"

namespace firelane {
namespace {

using TileType = GameValue::TileType;

void Show(engine::Node* n, bool on) {
  if (n) n->SetActive(on);
}

// A start or end tile read without an in-direction stays unturned, as on the board.
float Rotation(GameValue::Direction d) {
  const int i = static_cast<int>(d);
  return i >= 0 && i < static_cast<int>(GameValue::DirectionRotation.size())
             ? GameValue::DirectionRotation[static_cast<size_t>(i)]
             : 0.f;
}

}  // namespace

void MapToolTileIcon::Init(std::shared_ptr<const CSVTileInfo> csv, MapToolEditor* parent) {
  m_parent = parent;
  m_csv = std::move(csv);
  // csv has been moved from by now, so the rest of the method reads m_csv.
  if (!m_csv) return;
  // The names carry the channel's picture number; the palette shows the first channel's.
  if (m_goIcon) m_goIcon->spriteName = Format(m_csv->spriteName(), 0);
  // The picture is hidden for an empty tile, but m_csv is already set, so a click on its icon
  // still places it.
  if (m_csv->type() == TileType::Empty) {
    if (m_goIcon) Show(m_goIcon->node(), false);
    return;
  }
  if (m_goIcon) Show(m_goIcon->node(), true);
  // Set only for start and end tiles; the other cases return before the turn at the end.
  engine::Node* marker = nullptr;
  switch (m_csv->type()) {
    case TileType::End:
      Show(m_goStart, false);
      Show(m_goEnd, true);
      marker = m_goEnd;
      break;
    case TileType::Start:
      Show(m_goStart, true);
      Show(m_goEnd, false);
      marker = m_goStart;
      break;
    case TileType::Road:
      Show(m_goStart, false);
      Show(m_goEnd, false);
      return;
    default:
      Show(m_goStart, false);
      Show(m_goEnd, false);
      Debug::LogError(Format("[Tile] Invalid TileType csv key:{0}, type:{1}", m_csv->key(), static_cast<int>(m_csv->type())));
      return;
  }
  if (marker) marker->localEulerAngles = {0, 0, Rotation(m_csv->inDirection())};
}

void MapToolTileIcon::OnClickedIcon() {
  if (m_parent && m_csv) m_parent->SelectTile(m_csv);
}

}  // namespace firelane

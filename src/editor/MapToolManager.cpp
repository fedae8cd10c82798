/*
 * Each step of Init uses what the one before it made: the editor's palette comes from the loaded
 * tables, and the icons come from that palette.
 */
#include "editor/MapToolManager.h"

#include "data/CSVManager.h"
#include "editor/MapTool.h"
#include "editor/MapToolEditor.h"
#include "platform/core/Registered.h"

namespace firelane {
namespace {
engine::Registered<MapToolManager> s_manager;
}

MapToolManager* MapToolManager::Inst() { return s_manager; }
void MapToolManager::Awake() { s_manager = this; }
void MapToolManager::OnDestroy() {
  if (s_manager == this) s_manager = nullptr;
}
void MapToolManager::Init() {
  CSVManager::Inst().Load();
  if (!m_editor) return;
  m_editor->Init();
  if (m_mapTool) m_mapTool->LoadTileList();
  // The editor's Init may restore a saved name and empties the boards, so this file has to come
  // after it.
  if (!m_initialFile.empty()) {
    m_editor->fileName = m_initialFile;
    m_editor->OnClickedFileLoad();
  }
}

}  // namespace firelane

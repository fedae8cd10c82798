#pragma once
#include <string>

#include "platform/core/Component.h"

namespace firelane {

class MapToolEditor;
class MapTool;

// Loads the tables, then starts the editor and builds its palette.
class MapToolManager : public engine::Component {
 public:
  MapToolEditor* m_editor = nullptr;
  MapTool* m_mapTool = nullptr;
  std::string m_initialFile;  // loaded once the editor has started, when set
  static MapToolManager* Inst();
  void Awake() override;
  void Start() override { Init(); }
  void OnDestroy() override;
  void Init();
};

}  // namespace firelane

#pragma once
// The scene's developer switches. Each scene reads them from its settings file
// (resources/Config/<Scene>.json) when the component wakes; the last one woken is Const::Inst().
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace firelane {

class Const : public engine::Component {
 public:
  static constexpr int Invalid = -1;

  static Const* Inst();
  // The decimal text of a string-table key.
  static std::string StringKey(int key);

  // Scene configuration.
  bool useCSVEnc = false;   // in the editor, read the encrypted tables as a device does
  bool isShowFPS = false;
  bool isMapTool = false;
  bool isClearAll = false;  // every stage and channel counts as open and cleared
  bool isBgmOff = false;
  int CheckFileStageNumMin = 0;
  int CheckFileStageNumMax = 0;

  // Resource path of the settings file read in Awake ("Config/Game"); empty reads none.
  std::string configPath;

  // Applies a settings file's JSON; unknown keys are warned about, wrongly typed values are
  // errors and keep their field. False when the text is not a JSON object.
  bool LoadConfig(std::string_view jsonText, std::string_view sourceName);
  bool LoadConfigResource(const std::string& path);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace firelane

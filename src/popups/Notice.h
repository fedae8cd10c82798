#pragma once
// The notice popup: a keyed message with up to six parameters over an OK button, or OK and
// Cancel. Unanswered, an OK notice closes with Ok and an OK/Cancel notice with Cancel.
#include <optional>
#include <string>
#include <vector>

#include "common/FormatArg.h"
#include "popups/Popup.h"

namespace engine {
class Node;
class UILabel;
}  // namespace engine

namespace firelane {

class Notice : public Popup {
 public:
  enum class Type : int32_t { Ok = 0, OkCancel = 1, Max = 2 };
  enum class ReturnNotice : int32_t { None = -1, Ok = 0, Cancel = 1 };

  // Scene data: the message label (it carries a localizer) and the button sets, the OK set at
  // index 0 and the OK/Cancel set at index 1.
  engine::UILabel* m_goMessage = nullptr;
  std::vector<engine::Node*> m_goButton;

  Type type() const { return m_type; }

  void Awake() override;
  void Init(int panelDepth, const std::shared_ptr<PopupParam>& param) override;
  void ClosePopup() override;
  void OnClickedCancel();
  void OnClickedClose();

  static std::string TypeName(Type type);

 private:
  Type m_type = Type::Ok;
};

class NoticeParam : public PopupParam {
 public:
  using Params = std::optional<std::vector<FormatArg>>;
  NoticeParam(PopupType popupType, Notice::Type type, FormatArg msgKey, Params msgParam, PopupCallback func)
      : PopupParam(popupType, std::move(func)), m_type(type), m_msgKey(std::move(msgKey)), m_msgParam(std::move(msgParam)) {}

  // Sets the type, key and parameters again; the callback stays the one constructed with.
  void Init(Notice::Type type, FormatArg msgKey, Params msgParam, const PopupCallback& func);

  Notice::Type type() const { return m_type; }
  const FormatArg& msgKey() const { return m_msgKey; }
  const Params& msgParam() const { return m_msgParam; }
  // The message key as a string key: a number gives its decimal text.
  std::string msgKeyText() const;

 private:
  Notice::Type m_type;
  FormatArg m_msgKey;
  Params m_msgParam;
};

}  // namespace firelane

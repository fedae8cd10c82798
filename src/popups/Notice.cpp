/*
 * Shows a message with the button set its type selects, and supplies an answer when the popup is
 * closed without one. Init takes type and text from a NoticeParam; the cancel and close buttons
 * store Cancel, and ClosePopup fills in a missing answer before the base class starts the fade.
 */
#include "popups/Notice.h"

#include "common/Debug.h"
#include "common/Format.h"
#include "localization/LabelLocalize.h"
#include "platform/core/Node.h"
#include "platform/ui/UILabel.h"

namespace firelane {

// Used in log text; a value outside the enum comes out as its number, so 7 gives "7".
std::string Notice::TypeName(Type type) {
  switch (type) {
    case Type::Ok:
      return "Ok";
    case Type::OkCancel:
      return "OkCancel";
    case Type::Max:
      return "Max";
  }
  return std::to_string(static_cast<int>(type));
}

void Notice::Awake() {
  Popup::Awake();
  // Max doubles as the number of button sets. A mismatch is logged and the popup carries on.
  const int expected = static_cast<int>(Type::Max);
  if (static_cast<int>(m_goButton.size()) != expected)
    Debug::LogError(Format("[Notice] Error m_goButton.Length != (int)Type.Max {0}/{1}",
                           static_cast<int>(m_goButton.size()), expected));
}

void Notice::Init(int panelDepth, const std::shared_ptr<PopupParam>& param) {
  Popup::Init(panelDepth, param);
  const auto* request = dynamic_cast<const NoticeParam*>(param.get());
  if (!request) {
    // The callers always pass a notice request; anything else shows no buttons.
    Debug::LogError("[Notice] Init without a NoticeParam");
    // Max is 2, which matches neither of the two button sets at indices 0 and 1.
    m_type = Type::Max;
  } else {
    m_type = request->type();
  }
  for (size_t i = 0; i < m_goButton.size(); ++i)
    if (m_goButton[i]) m_goButton[i]->SetActive(static_cast<int>(i) == static_cast<int>(m_type));
  if (!m_goMessage || !request) return;
  SetKey(*m_goMessage, request->msgKeyText());
  SetParam(*m_goMessage, request->msgParam());
}

void Notice::ClosePopup() {
  // None means no button has answered, as after a press on empty space. An answer already stored
  // is kept.
  if (m_return == static_cast<int>(ReturnNotice::None)) {
    if (m_type == Type::Ok)
      m_return = static_cast<int>(ReturnNotice::Ok);
    else if (m_type == Type::OkCancel)
      m_return = static_cast<int>(ReturnNotice::Cancel);
    else
      Debug::LogError("[popup] invalid Notice Type : " + TypeName(m_type));
  }
  Popup::ClosePopup();
}

void Notice::OnClickedCancel() {
  m_return = static_cast<int>(ReturnNotice::Cancel);
  ClosePopup();
}

void Notice::OnClickedClose() {
  m_return = static_cast<int>(ReturnNotice::Cancel);
  ClosePopup();
}

// The callback parameter is ignored.
void NoticeParam::Init(Notice::Type type, FormatArg msgKey, Params msgParam, const PopupCallback&) {
  m_type = type;
  m_msgKey = std::move(msgKey);
  m_msgParam = std::move(msgParam);
}

std::string NoticeParam::msgKeyText() const { return Format("{0}", m_msgKey); }

}  // namespace firelane

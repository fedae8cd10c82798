#pragma once
// A request to open a popup: which one and who hears its answer. Popups that show more
// derive their own request from it.
#include <cstdint>
#include <functional>

namespace firelane {

enum class PopupType : int32_t { None = -1, NoticeSimple = 0, GamePause = 1, GameResult = 2, Option = 3, Exit = 4, Max = 5 };

// Receives the popup's return value; -1 means closed without a choice.
using PopupCallback = std::function<void(int)>;

class PopupParam {
 public:
  PopupParam() = default;
  PopupParam(PopupType popupType, PopupCallback func) : m_popupType(popupType), m_onCallback(std::move(func)) {}
  virtual ~PopupParam() = default;

  PopupType popupType() const { return m_popupType; }
  const PopupCallback& onCallback() const { return m_onCallback; }

 protected:
  PopupType m_popupType = PopupType::None;
  PopupCallback m_onCallback;
};

}  // namespace firelane

#pragma once
// Base of every popup: a panel with its own depth that opens over the screen (with an optional
// opening animation), fades out over CloseDuration on unscaled time when it closes, and hands its
// return value to the opening's callback exactly once, after it has left the open list.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "popups/PopupParam.h"

namespace engine {
class UIPanel;
class UITweener;
}  // namespace engine

namespace firelane {

class Popup : public engine::Component {
 public:
  using Callback = PopupCallback;
  enum class Return : int32_t { None = -1, Ok = 0 };
  static constexpr float CloseDuration = 0.1f;

  // Scene data. The opening animation: m_tweenInit and the other tweens on its object, replayed
  // together at each opening; the opening counts as over after m_tweenInit's duration.
  engine::UITweener* m_tweenInit = nullptr;

  int panelDepth() const;
  bool IsAndroidBackButtonClose() const { return m_isAndroidBackButtonClose; }
  void SetAndroidBackButtonClose(bool on) { m_isAndroidBackButtonClose = on; }
  PopupType popupType() const { return m_popupType; }
  bool isClosing() const { return m_isClosing; }
  int ret() const { return m_return; }
  void setRet(int value) { m_return = value; }
  engine::UIPanel* panel() const { return m_panel; }
  // Unscaled time at which the opening animation ends; 0 when none is pending.
  float initTime() const { return m_initTime; }
  bool hasCallback() const { return static_cast<bool>(m_onCallback); }

  virtual void Init(int panelDepth, const std::shared_ptr<PopupParam>& param);
  virtual void ClosePopup();
  virtual void OnClickedOk();
  void OnClickedEmptySpace();
  // Finishes a close: leaves the open list, serves the wait queue, then calls the callback.
  void DoClose();

  void Awake() override;
  void Update() override;

 protected:
  engine::Routine CoClosePopup(int ret);

  engine::UIPanel* m_panel = nullptr;
  Callback m_onCallback;
  int m_return = static_cast<int>(Return::None);
  bool m_isAndroidBackButtonClose = true;
  PopupType m_popupType = PopupType::None;
  float m_initTime = 0;
  bool m_isClosing = false;
  int m_closeRet = static_cast<int>(Return::None);

 private:
  std::vector<engine::UITweener*> m_tweenInitAll;
  engine::RoutineHandle m_closeRoutine;
};

}  // namespace firelane

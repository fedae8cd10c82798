#include "popups/Popup.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UITweener.h"
#include "popups/PopupManager.h"

namespace firelane {

void Popup::Awake() {
  m_panel = GetComponent<engine::UIPanel>();
  m_tweenInitAll.clear();
  if (!m_tweenInit) return;
  for (auto& c : m_tweenInit->node()->components())
    if (auto* t = dynamic_cast<engine::UITweener*>(c.get())) m_tweenInitAll.push_back(t);
}

int Popup::panelDepth() const { return m_panel ? m_panel->depth : 0; }

void Popup::Init(int depth, const std::shared_ptr<PopupParam>& param) {
  // An earlier opening still on screen ends now, and its callback hears its value.
  if (m_onCallback && !m_isClosing) ClosePopup();
  if (m_isClosing) {
    StopRoutine(m_closeRoutine);
    m_closeRoutine = {};
    m_isClosing = false;
    DoClose();
  }
  if (m_panel) {
    m_panel->SetAlpha(1);
    m_panel->depth = depth;
  }
  m_onCallback = param ? param->onCallback() : Callback{};
  m_popupType = param ? param->popupType() : PopupType::None;
  m_return = static_cast<int>(Return::None);
  if (m_tweenInit) {
    for (engine::UITweener* t : m_tweenInitAll) {
      t->SetEnabled(true);
      t->ResetToBeginning();
    }
    m_initTime = engine::Time::unscaledTime + m_tweenInit->duration;
  }
}

void Popup::Update() {
  // Panels rebuild their geometry every frame here, so the end of the opening only clears
  // the pending time.
  if (m_initTime != 0 && engine::Time::unscaledTime >= m_initTime) m_initTime = 0;
}

void Popup::ClosePopup() {
  StopRoutine(m_closeRoutine);
  m_closeRoutine = StartRoutine(CoClosePopup(m_return));
}

void Popup::OnClickedOk() {
  m_return = static_cast<int>(Return::Ok);
  ClosePopup();
}

void Popup::OnClickedEmptySpace() { ClosePopup(); }

engine::Routine Popup::CoClosePopup(int ret) {
  m_isClosing = true;
  m_closeRet = ret;
  float alpha = 1;
  if (m_panel) m_panel->SetAlpha(alpha);
  co_await engine::NextFrame{};
  while (true) {
    alpha = std::max(0.f, alpha - engine::Time::unscaledDeltaTime / CloseDuration);
    if (m_panel) m_panel->SetAlpha(alpha);
    if (alpha <= 0) break;
    co_await engine::NextFrame{};
  }
  m_closeRoutine = {};
  node()->SetActive(false);
  m_isClosing = false;
  DoClose();
}

void Popup::DoClose() {
  m_isClosing = false;
  // Taken before the wait queue is served: a waiting notice reopens this very popup with a
  // callback of its own, which must not be the one called here.
  Callback callback = std::move(m_onCallback);
  m_onCallback = nullptr;
  const int value = m_closeRet;
  m_closeRet = static_cast<int>(Return::None);
  if (PopupManager* manager = PopupManager::Inst()) manager->ClosePopup(this);
  if (callback) callback(value);
}

}  // namespace firelane

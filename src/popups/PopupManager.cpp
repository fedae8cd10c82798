/*
 * Keeps one instance per popup template, opens and closes them, and queues requests whose popup is
 * in use. Load must run first: it fills m_popupList in template order, which lets a PopupType
 * serve as index. AddPopup activates, initialises and lists a popup; when its close finishes,
 * Popup::DoClose calls back into ClosePopup, which unlists it and tries the head of the wait
 * queue. The open list runs from oldest to newest, and its last entry is the one the back button
 * addresses.
 */
#include "popups/PopupManager.h"

#include <algorithm>

#include "common/Debug.h"
#include "common/Format.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"

namespace firelane {

void PopupManager::Awake() {
  // The first manager to wake stays the instance; OnDestroy clears the pointer only if it is its
  // own.
  if (!m_inst) m_inst = this;
  const int expected = static_cast<int>(PopupType::Max);
  if (static_cast<int>(m_templatePopup.size()) != expected)
    Debug::LogError(Format("[PopupManager] Error m_templatePopup.Length != (int)PopupType.Max {0}/{1}",
                           static_cast<int>(m_templatePopup.size()), expected));
  if (m_goSample) m_goSample->SetActive(false);
}

void PopupManager::OnEnable() {
  // After every component's LateUpdate, so a popup opened or closed there counts this frame.
  if (engine::Engine* eng = engine::Engine::current())
    m_blurHook = eng->AddHook(engine::FramePhase::AfterLateUpdate, [this] { RequestBlur(); });
}

void PopupManager::OnDisable() {
  if (engine::Engine* eng = engine::Engine::current(); eng && m_blurHook) eng->RemoveHook(m_blurHook);
  m_blurHook = 0;
}

void PopupManager::OnDestroy() {
  if (m_inst == this) m_inst = nullptr;
}

// Reports the current state on every call, not only on a change.
void PopupManager::RequestBlur() {
  if (onBlurRequest) onBlurRequest(!m_currentPopupList.empty());
}

void PopupManager::Load() {
  for (const engine::Template& tpl : m_templatePopup) {
    engine::Node* n = node()->scene()->Instantiate(tpl, m_parentPopup ? m_parentPopup : node());
    n->SetActive(false);
    auto* popup = n->GetComponent<Popup>();
    if (!popup) Debug::LogError("[PopupManager] Load: template " + tpl.name() + " has no Popup");
    // A null is stored as well, so later popups keep the index that matches their type.
    m_popupList.push_back(popup);
  }
}

Popup* PopupManager::PopupOf(PopupType type) const {
  const int index = static_cast<int>(type);
  if (index < 0 || index >= static_cast<int>(m_popupList.size())) return nullptr;
  return m_popupList[static_cast<size_t>(index)];
}

// Places a new popup PanelDepthDiff above the deepest open one, counting from at least
// PanelDepthMin.
int PopupManager::GetCurrentPanelDepth() const {
  int depth = 0;
  for (const Popup* p : m_currentPopupList) depth = std::max(depth, p->panelDepth());
  return std::max(depth, PanelDepthMin) + PanelDepthDiff;
}

void PopupManager::AddCurrentPopup(Popup* popup) {
  // A callback run inside Init may already have put it back; it is listed once, on top.
  std::erase(m_currentPopupList, popup);
  m_currentPopupList.push_back(popup);
}

void PopupManager::DeleteCurrentPopup(Popup* popup) {
  if (!m_currentPopupList.empty()) std::erase(m_currentPopupList, popup);
}

void PopupManager::AddWaitPopup(std::shared_ptr<PopupParam> param) { m_wait.push_back(std::move(param)); }

std::shared_ptr<PopupParam> PopupManager::GetWaitPopup() const { return m_wait.empty() ? nullptr : m_wait.front(); }

void PopupManager::DeleteWaitPopup() {
  if (!m_wait.empty()) m_wait.erase(m_wait.begin());
}

// Looks only at the head of the queue. While that request's popup is active, everything behind it
// waits too.
void PopupManager::CheckWaitPopup() {
  std::shared_ptr<PopupParam> request = GetWaitPopup();
  if (!request) return;
  if (Popup* popup = PopupOf(request->popupType()); popup && popup->node()->activeSelf()) return;
  // Removed before it is opened, so a nested call made during the opening cannot serve the same
  // request twice.
  DeleteWaitPopup();
  // Only notices are opened from the queue; any other request is logged and dropped.
  if (!std::dynamic_pointer_cast<NoticeParam>(request)) {
    Debug::LogError("[popup] Invalid NoticeParam");
    return;
  }
  AddPopup(request, true);
}

void PopupManager::AddPopup(std::shared_ptr<PopupParam> param, bool wait) {
  Popup* popup = param ? PopupOf(param->popupType()) : nullptr;
  if (!popup) {
    Debug::LogError(Format("[PopupManager] AddPopup: no popup of type {0}",
                           param ? static_cast<int>(param->popupType()) : static_cast<int>(PopupType::None)));
    return;
  }
  if (popup->node()->activeSelf()) {
    if (wait) {
      AddWaitPopup(std::move(param));
      return;
    }
    // Without wait, the running opening is replaced: the popup leaves the list, and Init below
    // ends the old opening and calls its callback. The popup is still active here, so a queued
    // request for it stays queued.
    DeleteCurrentPopup(popup);
    CheckWaitPopup();
  }
  popup->node()->SetActive(true);
  popup->Init(GetCurrentPanelDepth(), param);
  AddCurrentPopup(popup);
}

void PopupManager::AddNoticeSimple(Notice::Type type, FormatArg msgKey, Popup::Callback func, bool wait) {
  AddPopup(std::make_shared<NoticeParam>(PopupType::NoticeSimple, type, std::move(msgKey), std::nullopt, std::move(func)),
           wait);
}

void PopupManager::AddNoticeSimpleText(Notice::Type type, FormatArg msgText, Popup::Callback func, bool wait) {
  // The text is not a key itself: it travels as the single parameter of key 1.
  AddPopup(std::make_shared<NoticeParam>(PopupType::NoticeSimple, type, FormatArg(1),
                                         std::vector<FormatArg>{std::move(msgText)}, std::move(func)),
           wait);
}

// True means the press was used. Only the top popup is asked, so one that refuses also shields
// those beneath it.
bool PopupManager::TryClosePopupAtLast() {
  if (m_currentPopupList.empty()) return false;
  Popup* top = m_currentPopupList.back();
  if (!top->IsAndroidBackButtonClose()) return false;
  top->ClosePopup();
  return true;
}

void PopupManager::ClosePopup(PopupType type) {
  Popup* popup = PopupOf(type);
  if (popup && popup->node()->activeSelf()) popup->ClosePopup();
}

// Reached from Popup::DoClose before it calls the callback, so a waiting notice may already be
// open when that callback runs.
void PopupManager::ClosePopup(Popup* popup) {
  DeleteCurrentPopup(popup);
  CheckWaitPopup();
}

void PopupManager::ClosePopupAll() {
  // Emptied first, so that no queued notice opens as these popups finish their fades.
  m_wait.clear();
  // Copy: a close may change the list.
  const std::vector<Popup*> open = m_currentPopupList;
  for (Popup* p : open) p->ClosePopup();
}

void PopupManager::ClosePopupAllImmediately() {
  m_wait.clear();
  // The popups open now, oldest first; one that a callback opens meanwhile stays open, so a
  // callback that reopens its own popup cannot keep this going for ever.
  const std::vector<Popup*> open = m_currentPopupList;
  for (Popup* p : open) {
    // An earlier callback in this loop may already have closed this one.
    if (std::find(m_currentPopupList.begin(), m_currentPopupList.end(), p) == m_currentPopupList.end()) continue;
    // Deactivated before DoClose, so the queue and the callback find the popup free to open again.
    // If no fade had started, the callback receives None, since m_closeRet is set by the closing
    // routine.
    p->node()->SetActive(false);
    p->DoClose();
  }
}

// Matches the type given at the last Init, unlike PopupOf, which goes by index; a popup not opened
// yet still has None.
Popup* PopupManager::GetPopup(PopupType type) const {
  for (Popup* p : m_popupList)
    if (p && p->popupType() == type) return p;
  return nullptr;
}

bool PopupManager::IsActivePopup(PopupType type) const {
  const Popup* popup = PopupOf(type);
  return popup && popup->node()->activeSelf();
}

}  // namespace firelane

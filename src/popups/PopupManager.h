#pragma once
// Owns one popup of each kind (made from the scene's templates at Load), the list of open
// popups (oldest first, the last on top) and the queue of requests waiting for their popup.
// Each new opening draws above every open popup. The back key closes the top popup; after all
// of a frame's updates the manager asks for the blur while any popup is open or fading.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Registered.h"
#include "platform/core/Template.h"
#include "popups/Notice.h"
#include "popups/Popup.h"
#include "popups/PopupParam.h"

namespace engine {
class Node;
}

namespace firelane {

class PopupManager : public engine::Component {
 public:
  using PopupType = firelane::PopupType;
  static constexpr int PanelDepthMin = 50;
  static constexpr int PanelDepthDiff = 10;

  static PopupManager* Inst() { return m_inst; }

  // Scene data: one template per PopupType in enumeration order, the popups' parent, and a
  // sample popup laid out in the scene that is hidden at start.
  std::vector<engine::Template> m_templatePopup;
  engine::Node* m_parentPopup = nullptr;
  engine::Node* m_goSample = nullptr;

  // Called after all of every frame's updates with whether any popup is open or fading; the
  // scene wires it to the screen's blur.
  std::function<void(bool anyPopupOpen)> onBlurRequest;

  void Load();
  void AddPopup(std::shared_ptr<PopupParam> param, bool wait);
  void AddNoticeSimple(Notice::Type type, FormatArg msgKey, Popup::Callback func, bool wait);
  void AddNoticeSimpleText(Notice::Type type, FormatArg msgText, Popup::Callback func, bool wait);
  // The back key: true when it closed the top popup (the key is used up).
  bool TryClosePopupAtLast();
  void ClosePopup(PopupType type);
  // Takes the popup out of the open list and serves the wait queue (a popup's close calls it).
  void ClosePopup(Popup* popup);
  void ClosePopupAll();
  void ClosePopupAllImmediately();
  Popup* GetPopup(PopupType type) const;
  bool IsActivePopup(PopupType type) const;
  bool isPopupEmpty() const { return m_currentPopupList.empty(); }
  int activePopupCount() const { return static_cast<int>(m_currentPopupList.size()); }

  const std::vector<Popup*>& popupList() const { return m_popupList; }
  const std::vector<Popup*>& currentPopupList() const { return m_currentPopupList; }
  const std::vector<std::shared_ptr<PopupParam>>& waitList() const { return m_wait; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int GetCurrentPanelDepth() const;
  void AddCurrentPopup(Popup* popup);
  void DeleteCurrentPopup(Popup* popup);
  void AddWaitPopup(std::shared_ptr<PopupParam> param);
  std::shared_ptr<PopupParam> GetWaitPopup() const;
  void DeleteWaitPopup();
  void CheckWaitPopup();
  Popup* PopupOf(PopupType type) const;
  void RequestBlur();

  static inline engine::Registered<PopupManager> m_inst;
  std::vector<Popup*> m_popupList;
  std::vector<Popup*> m_currentPopupList;
  std::vector<std::shared_ptr<PopupParam>> m_wait;
  int m_blurHook = 0;
};

}  // namespace firelane

#pragma once
// Chooses the backdrop behind the bottom banner: the notch one when the screen's top-right
// pixel lies outside the safe area, the normal one otherwise; once at the start, and again
// whenever the screen or its safe area changes (a rotation, a resized window).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Registered.h"

namespace engine {
class Node;
class UILabel;
}  // namespace engine

namespace firelane {

class AdBackgroundManager : public engine::Component {
 public:
  static AdBackgroundManager* Inst() { return m_inst; }

  void SetNotch(bool isNotch);
  void AddLog(const std::string& text);

  // Scene data.
  engine::Node* m_goNormal = nullptr;
  engine::Node* m_goNotch = nullptr;
  engine::UILabel* m_goLog = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void Check();
  static inline engine::Registered<AdBackgroundManager> m_inst;
  bool m_checked = false;
  int m_checkedWidth = 0, m_checkedHeight = 0;
  engine::Rect m_checkedArea{};
};

}  // namespace firelane

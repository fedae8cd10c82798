/*
 * Tests whether the screen's far corner pixel is inside the safe area and activates one of two
 * backdrop nodes to match. OnEnable makes the first check; LateUpdate then compares the live size
 * and area with those the last check stored, and runs Check again when they differ. Check reports
 * its inputs through AddLog.
 */
#include "ads/AdBackgroundManager.h"

#include "common/Debug.h"
#include "common/Format.h"
#include "platform/core/Node.h"
#include "platform/ui/UILabel.h"
#include "platform/services/SafeArea.h"

namespace firelane {
void AdBackgroundManager::Awake() {
  m_inst = this;
  if (m_goLog) m_goLog->text.clear();
}

void AdBackgroundManager::OnDestroy() {
  // A newer instance may have taken the slot in its own Awake, so only the current holder empties
  // it.
  if (m_inst == this) m_inst = nullptr;
}

void AdBackgroundManager::OnEnable() {
  if (m_checked) return;
  m_checked = true;
  Check();
}

void AdBackgroundManager::LateUpdate() {
  const auto* screen = engine::SafeArea::current();
  if (!m_checked || !screen) return;
  // If the first check found no service, the stored size is still 0x0, so a real screen appearing
  // later triggers a check here.
  if (screen->screenWidth() != m_checkedWidth || screen->screenHeight() != m_checkedHeight ||
      !(screen->safeArea() == m_checkedArea))
    Check();
}

void AdBackgroundManager::Check() {
  auto* screen = engine::SafeArea::current();
  if (!screen) {
    Debug::LogError("[AdBackground] no safe-area service is installed");
    return;
  }
  const engine::Rect area = screen->safeArea();
  m_checkedWidth = screen->screenWidth();
  m_checkedHeight = screen->screenHeight();
  m_checkedArea = area;
  AddLog(Format("SafeArea:({0:f2},{1:f2},{2:f2},{3:f2})", area.x, area.xMax(), area.yMax(), area.y));
  // Pixels count from 0: a 1080x1920 screen is tested at (1079, 1919).
  const int x = screen->screenWidth() - 1, y = screen->screenHeight() - 1;
  const engine::Vec2 corner{static_cast<float>(x), static_cast<float>(y)};
  AddLog(Format("CheckBottom:({0},{1}), Safe:{2}", x, y, area.Contains(corner)));
  SetNotch(!screen->safeArea().Contains(corner));
}

void AdBackgroundManager::SetNotch(bool isNotch) {
  AddLog(Format("SetNotch:{0}", isNotch));
  if (m_goNotch) m_goNotch->SetActive(isNotch);
  if (m_goNormal) m_goNormal->SetActive(!isNotch);
}

void AdBackgroundManager::AddLog(const std::string& text) {
  Debug::LogWarning(Format("[AdBackground] Log:{0}", text));
  if (m_goLog) m_goLog->text = Format("{0}\n{1}", m_goLog->text, text);
}

}  // namespace firelane

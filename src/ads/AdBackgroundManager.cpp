#include "ads/AdBackgroundManager.h"

#include <cstdio>

#include "common/Debug.h"
#include "platform/core/Node.h"
#include "platform/services/SafeArea.h"

namespace firelane {
namespace {
std::string F2(float v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}
const char* Bool(bool b) { return b ? "True" : "False"; }
}  // namespace

void AdBackgroundManager::Awake() {
  m_inst = this;
  if (m_goLog) m_goLog->SetText("");
}

void AdBackgroundManager::OnDestroy() {
  if (m_inst == this) m_inst = nullptr;
}

void AdBackgroundManager::OnEnable() {
  if (m_checked) return;
  m_checked = true;
  auto* screen = engine::SafeArea::current();
  if (!screen) {
    Debug::LogError("[AdBackground] no safe-area service is installed");
    return;
  }
  const engine::Rect area = screen->safeArea();
  AddLog("SafeArea:(" + F2(area.x) + "," + F2(area.xMax()) + "," + F2(area.yMax()) + "," + F2(area.y) + ")");
  const int x = screen->screenWidth() - 1, y = screen->screenHeight() - 1;
  const engine::Vec2 corner{static_cast<float>(x), static_cast<float>(y)};
  AddLog("CheckBottom:(" + std::to_string(x) + "," + std::to_string(y) + "), Safe:" + Bool(area.Contains(corner)));
  SetNotch(!screen->safeArea().Contains(corner));
}

void AdBackgroundManager::SetNotch(bool isNotch) {
  AddLog(std::string("SetNotch:") + Bool(isNotch));
  if (m_goNotch) m_goNotch->SetActive(isNotch);
  if (m_goNormal) m_goNormal->SetActive(!isNotch);
}

void AdBackgroundManager::AddLog(const std::string& text) {
  Debug::LogWarning("[AdBackground] Log:" + text);
  if (m_goLog) m_goLog->SetText(m_goLog->text() + "\n" + text);
}

}  // namespace firelane

/*
 * Registers the last woken colour list and maps channel numbers onto it by wrapping around.
 */
#include "common/ColorManager.h"

#include "common/Debug.h"
#include "platform/core/Registered.h"

namespace firelane {
namespace {
engine::Registered<ColorManager> g_inst;
}

ColorManager* ColorManager::Inst() { return g_inst; }

// With 3 colours, channel 4 gives index 0, and channel 0 gives -1 % 3 = -1, then 2, the last
// colour.
engine::Color ColorManager::GetColor(int channelNum) const {
  const int n = static_cast<int>(m_levelColor.size());
  if (n == 0) return engine::Color::white();
  // A floored modulo, so channel numbers below 1 still land inside the list.
  const int i = ((channelNum - 1) % n + n) % n;
  return m_levelColor[static_cast<size_t>(i)];
}

void ColorManager::Awake() {
  g_inst = this;
  if (m_levelColor.empty()) Debug::LogError("[ColorManager] Error ColorManager Empty");
}

void ColorManager::OnDestroy() {
  if (g_inst == this) g_inst = nullptr;
}

}  // namespace firelane

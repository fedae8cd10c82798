/*
 * Keeps the last woken component reachable through Inst(); destroying an older one leaves the
 * newer registered.
 */
#include "common/AtlasManager.h"
#include "platform/core/Registered.h"

namespace firelane {
namespace {
engine::Registered<AtlasManager> g_inst;
}

AtlasManager* AtlasManager::Inst() { return g_inst; }
void AtlasManager::Awake() { g_inst = this; }
void AtlasManager::OnDestroy() {
  if (g_inst == this) g_inst = nullptr;
}

}  // namespace firelane

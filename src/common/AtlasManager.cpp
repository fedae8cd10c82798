#include "common/AtlasManager.h"

namespace firelane {
namespace {
AtlasManager* g_inst = nullptr;
}

AtlasManager* AtlasManager::Inst() { return g_inst; }
void AtlasManager::Awake() { g_inst = this; }
void AtlasManager::OnDestroy() {
  if (g_inst == this) g_inst = nullptr;
}

}  // namespace firelane

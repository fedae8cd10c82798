#include "platform/storage/SettingsStore.h"

namespace engine {
namespace {
SettingsStore* g_current = nullptr;
}
SettingsStore* SettingsStore::current() { return g_current; }
void SettingsStore::SetCurrent(SettingsStore* store) { g_current = store; }
}  // namespace engine

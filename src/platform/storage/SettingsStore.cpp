/*
 * Holds the one current store: SetCurrent replaces the pointer, and current() hands it out as
 * installed.
 */
#include "platform/storage/SettingsStore.h"
#include "platform/core/Registered.h"

namespace engine {
namespace {
engine::Registered<SettingsStore> g_current;
}
SettingsStore* SettingsStore::current() { return g_current; }
void SettingsStore::SetCurrent(SettingsStore* store) { g_current = store; }
}  // namespace engine

/*
 * Keeps the SDK given to SetCurrent and hands it out through current().
 */
#include "platform/services/ads/AdsSdk.h"
#include "platform/core/Registered.h"

namespace engine::ads {
namespace {
engine::Registered<AdsSdk> g_current;
}
AdsSdk* AdsSdk::current() { return g_current; }
void AdsSdk::SetCurrent(AdsSdk* sdk) { g_current = sdk; }
}  // namespace engine::ads

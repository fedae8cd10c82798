#include "platform/services/ads/AdsSdk.h"

namespace engine::ads {
namespace {
AdsSdk* g_current = nullptr;
}
AdsSdk* AdsSdk::current() { return g_current; }
void AdsSdk::SetCurrent(AdsSdk* sdk) { g_current = sdk; }
}  // namespace engine::ads

#include "platform/core/Registered.h"

namespace engine {

// Slots are statics of any file; the list is made on first use so their order does not matter.
std::vector<RegisteredSlot*>& RegisteredSlot::All() {
  static std::vector<RegisteredSlot*> all;
  return all;
}

RegisteredSlot::RegisteredSlot() { All().push_back(this); }

void RegisteredSlot::ClearAll() {
  for (RegisteredSlot* s : All()) s->Clear();
}

}  // namespace engine

#pragma once
// Process-wide cache of parsed animation states, read on first use from
// resources/Anim/<State>.json. Failures are remembered too, so a missing state is looked up once.
#include <memory>
#include <string>

#include "platform/anim/AnimState.h"

namespace engine {

class AnimStateLibrary {
 public:
  // The state, or null with the reason in *error.
  static std::shared_ptr<const AnimState> Get(const std::string& stateName, std::string* error);
  // Forgets every state (tests that change the resource roots).
  static void Clear();
};

}  // namespace engine

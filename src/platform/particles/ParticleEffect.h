#pragma once
// Builds an effect's node tree: the first system on the root, each further one on a child of
// the root named after it, in file order.
#include <string>

#include "platform/core/Template.h"

namespace engine {

class Node;

class ParticleEffect {
 public:
  // A template of resources/Effects/<effectName>.json; a missing or bad file logs an error and
  // builds a root without systems.
  static Template MakeTemplate(const std::string& effectName);
  // Adds the systems of the effect to root (and children of it). False when it cannot be loaded.
  static bool Build(Node& root, const std::string& effectName);
};

}  // namespace engine

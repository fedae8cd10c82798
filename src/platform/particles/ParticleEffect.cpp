/*
 * Turns a loaded effect definition into nodes, each with a ParticleSystem that shares the
 * definition and knows its own index in it.
 */
#include "platform/particles/ParticleEffect.h"

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/particles/ParticleSystem.h"

namespace engine {

Template ParticleEffect::MakeTemplate(const std::string& effectName) {
  // Captures only the name; the effect is loaded when the template is built, so a bad name shows
  // up then.
  return Template(effectName, [effectName](Node& root) { Build(root, effectName); });
}

bool ParticleEffect::Build(Node& root, const std::string& effectName) {
  std::string error;
  auto effect = ParticleEffectDef::Load(effectName, &error);
  if (!effect) {
    Log::Write(LogLevel::Error, "[ParticleEffect] cannot load effect \"" + effectName + "\": " + error);
    return false;
  }
  for (size_t i = 0; i < effect->systems.size(); ++i) {
    Node* n = i == 0 ? &root : root.AddChild(effect->systems[i].name);
    n->AddComponent<ParticleSystem>()->SetDefinition(effect, int(i));
  }
  return true;
}

}  // namespace engine

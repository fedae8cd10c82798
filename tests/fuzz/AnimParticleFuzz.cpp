// Arbitrary JSON text as an animation state and as a particle effect; whatever parses is
// sampled the way the animator samples it, and an effect is played for a few frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "platform/anim/AnimState.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/particles/ParticleEffectDef.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/resources/ResourceRoots.h"

using namespace engine;

namespace {
// Parses the input as JSON once and offers that document to the animation state parser and the
// particle effect parser in turn, so one input may exercise both. Key tracks from either side go
// through SampleAll, which probes them inside and outside their range. An accepted effect is also
// written to disk, loaded by name and played on an engine that lives as long as the process, so
// each run has to clear the effect cache first and destroy its node afterwards.
template <size_t N>
void SampleAll(const AnimKeys<N>& keys, float length) {
  if (keys.empty()) return;
  FUZZ_CHECK(keys.times.size() == keys.values.size());
  // Covers times before the start and past the end: a length of 2 gives -1, 0, 0.5, 1, 2 and 3.
  for (float t : {-1.f, 0.f, 0.25f * length, 0.5f * length, length, length + 1.f}) (void)keys.Sample(t);
  // Exact key times land on the border between two segments, where a search can go one too far.
  for (float t : keys.times) (void)keys.Sample(t);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::QuietLogs();
  // The final false turns exceptions off, so malformed text comes back as a discarded value.
  const nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
  if (json.is_discarded()) return 0;
  std::string error;
  if (auto state = AnimState::Parse(json, &error)) {
    for (const AnimTrack& track : state->tracks) {
      FUZZ_CHECK(track.spriteTimes.size() == track.spriteNames.size());
      for (float t : {-1.f, 0.f, 0.5f * state->length, state->length}) {
        const int i = track.SpriteIndexAt(t);
        // -1 is a legal answer meaning no index; anything else must be usable on spriteNames
        // directly.
        FUZZ_CHECK(i >= -1 && i < static_cast<int>(track.spriteNames.size()));
      }
      SampleAll(track.position, state->length);
      SampleAll(track.rotation, state->length);
      SampleAll(track.scale, state->length);
      SampleAll(track.alpha, state->length);
    }
  }
  if (auto effect = ParticleEffectDef::Parse(json, &error)) {
    for (const ParticleSystemDef& system : effect->systems) {
      SampleAll(system.size, 1.f);
      SampleAll(system.color, 1.f);
    }
    // The roots are set before the engine is constructed, once per process.
    static Engine* eng = [] {
      ResourceRoots::SetRoots({(fuzzsupport::ScratchDir() / "res").string()});
      return new Engine();
    }();
    fuzzsupport::WriteFile(fuzzsupport::ScratchDir() / "res/Effects/fuzz.json",
                           std::string_view(reinterpret_cast<const char*>(data), size));
    // Every input uses the name "fuzz", so a cached definition from an earlier input could be
    // played instead of this one.
    ParticleEffectDef::ClearCache();
    Node* node = eng->scene().Instantiate(ParticleEffect::MakeTemplate("fuzz"));
    if (auto* system = node->GetComponent<ParticleSystem>()) system->Play();
    for (int frame = 0; frame < 4; ++frame) eng->Step(1.f / 30.f);
    eng->scene().DestroyImmediate(node);
  }
  return 0;
}

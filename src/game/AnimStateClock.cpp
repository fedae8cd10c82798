/*
 * Keeps time for a named state without moving any picture: Play resets the clock and reads the
 * length and looping from JSON, Update adds the frame's time, and normalizedTime divides one by
 * the other.
 */
#include "game/AnimStateClock.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/anim/JsonResource.h"
#include "platform/core/JsonFields.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/resources/Resources.h"
#include "platform/resources/TextAsset.h"

namespace firelane {

void AnimStateClock::Play(const std::string& state) {
  m_state = state;
  m_time = 0;
  // Defaults go in before any early return, so a file that cannot be read or fails its checks
  // leaves no length from the previous state.
  m_length = 1;
  m_loop = false;
  ++m_playCount;
  auto asset = std::dynamic_pointer_cast<engine::TextAsset>(engine::Resources::Load("Anim/" + state, engine::AssetType::Text));
  if (!asset) return;
  auto j = nlohmann::json::parse(asset->text(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return;
  double length = 1;
  bool loop = false;
  engine::JsonFields f(j, "Anim/" + state);
  f.Number("length", length, 0.001, engine::JsonResource::MaxMagnitude).Bool("loop", loop);
  if (!f.ok()) {
    engine::Log::Write(engine::LogLevel::Error, "[AnimStateClock] " + f.error());
    return;
  }
  m_length = static_cast<float>(length);
  m_loop = loop;
}

// A loop counts on past 1: 2.5 s into a 1 s loop gives 2.5, while a one-shot stays at 1.
float AnimStateClock::normalizedTime() const {
  const float t = m_time / m_length;
  return m_loop ? t : std::min(t, 1.f);
}

void AnimStateClock::Update() {
  if (!m_state.empty()) m_time += engine::Time::deltaTime;
}

}  // namespace firelane

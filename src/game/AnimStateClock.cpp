/*
 * Runs a timer in place of an animation: Play restarts it with the length and looping of a text
 * asset, Update adds frame time, and normalizedTime gives the ratio.
 */
#include "game/AnimStateClock.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Time.h"
#include "platform/resources/Resources.h"
#include "platform/resources/TextAsset.h"

namespace firelane {

void AnimStateClock::Play(const std::string& state) {
  m_state = state;
  m_time = 0;
  // Defaults are set first because the early returns below leave them in force.
  m_length = 1;
  m_loop = false;
  ++m_playCount;
  auto asset = std::dynamic_pointer_cast<engine::TextAsset>(engine::Resources::Load("Anim/" + state, engine::AssetType::Text));
  if (!asset) return;
  auto j = nlohmann::json::parse(asset->text(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return;
  // The minimum keeps normalizedTime from dividing by zero.
  m_length = std::max(0.001f, j.value("length", 1.f));
  m_loop = j.value("loop", false);
}

float AnimStateClock::normalizedTime() const {
  const float t = m_time / m_length;
  return m_loop ? t : std::min(t, 1.f);
}

void AnimStateClock::Update() {
  if (!m_state.empty()) m_time += engine::Time::deltaTime;
}

}  // namespace firelane

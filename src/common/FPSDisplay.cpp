/*
 * Smooths the frame time and lays out its label.
 */
#include "common/FPSDisplay.h"

#include "common/Format.h"
#include "platform/core/Time.h"

namespace firelane {

// Moves a tenth of the way to the newest frame time: from 0, steady 0.02 s frames give 0.002, then
// 0.0038.
void FPSDisplay::Update() { m_deltaTime += (engine::Time::unscaledDeltaTime - m_deltaTime) * 0.1f; }

std::string FPSDisplay::GetReadoutText() const {
  // Before the first frame the rate is 1 / 0, which prints as "Infinity".
  return Format("{0:0.0} ms ({1:0.} fps)", m_deltaTime * 1000.f, 1.f / m_deltaTime);
}

std::optional<FPSDisplay::Readout> FPSDisplay::GetReadout(int screenWidth, int screenHeight, bool isShowFPS) const {
  if (!isShowFPS) return std::nullopt;
  // Integer division truncates: a height of 1080 gives 21.
  const int h = screenHeight * 2 / 100;
  Readout r;
  r.box = {0, 0, static_cast<float>(screenWidth), static_cast<float>(h)};
  r.fontSize = h;
  r.text = GetReadoutText();
  return r;
}

}  // namespace firelane

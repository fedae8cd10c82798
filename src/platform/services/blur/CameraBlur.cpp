/*
 * Keeps enabled blurs in a list ordered by when they were enabled, so disabling the latest makes
 * the one before it active again.
 */
#include "platform/services/blur/CameraBlur.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<CameraBlur*>& Enabled() {
  static std::vector<CameraBlur*> list;
  return list;
}
}  // namespace

CameraBlur* CameraBlur::active() { return Enabled().empty() ? nullptr : Enabled().back(); }

BlurEffect& CameraBlur::effect() {
  // Copied on every call, so changed fields take effect at the next one.
  m_effect.settings = {interpolation, downsample, iterations, refreshSeconds};
  return m_effect;
}

void CameraBlur::OnEnable() {
  // Enabling twice leaves one entry, moved to the back.
  std::erase(Enabled(), this);
  Enabled().push_back(this);
}

void CameraBlur::OnDisable() { std::erase(Enabled(), this); }
// Erasing an absent entry does nothing, so this may follow OnDisable.
void CameraBlur::OnDestroy() { std::erase(Enabled(), this); }

}  // namespace engine

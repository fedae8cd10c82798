#include "platform/ui/UIRoot.h"

#include "platform/core/Application.h"
#include "platform/core/Node.h"
#include "platform/render/Screen.h"

namespace engine {

void UIRoot::ResetMultiRatio() {
  s_ratio = 1;
  s_confirmations = 0;
  s_settled = false;
}

void UIRoot::RefreshRatio() {
  if (s_settled) return;
  const int w = Screen::width, h = Screen::height;
  float candidate = s_ratio;
  // h / w > 1920 / 1080, compared in integers so the exact 9:16 shape is not taller.
  if (static_cast<long long>(h) * DesignWidth > static_cast<long long>(w) * DesignHeight)
    candidate = (static_cast<float>(DesignHeight) * static_cast<float>(w) / static_cast<float>(DesignWidth)) /
                static_cast<float>(h);
  if (candidate == s_ratio) {
    if (++s_confirmations >= InitRatioMax) s_settled = true;
  } else {
    s_ratio = candidate;
    s_confirmations = 0;
  }
}

float UIRoot::GetMultiRatio() const { return ignoreMultiRatio ? 1.f : s_ratio; }

int UIRoot::Divided(int height) {
  RefreshRatio();
  // Float arithmetic on purpose: 1920 / 0.8f is exactly 2400 in float, 2399.99 in double.
  return static_cast<int>(static_cast<float>(height) / GetMultiRatio());
}

int UIRoot::manualHeight() { return Divided(m_manualHeight); }
int UIRoot::minimumHeight() { return Divided(m_minimumHeight); }
int UIRoot::maximumHeight() { return Divided(m_maximumHeight); }

int UIRoot::activeHeight() {
  const bool fixed = scaling == Scaling::FixedSize || (scaling == Scaling::FixedSizeOnMobiles && Application::isAndroid());
  if (fixed) return std::max(1, manualHeight());
  const int lo = minimumHeight(), hi = maximumHeight();
  return std::max(1, std::clamp(Screen::height, lo, std::max(lo, hi)));
}

float UIRoot::pixelSizeAdjustment() { return static_cast<float>(Screen::height) / static_cast<float>(activeHeight()); }

void UIRoot::UpdateScale() {
  if (!node()) return;
  const float s = 2.f / static_cast<float>(activeHeight());
  node()->localScale = {s, s, s};
}

Vec2 UIRoot::WorldToScreen(Vec3 world) const {
  const Vec3 o = node()->position();
  const float half = static_cast<float>(Screen::height) * 0.5f;
  return {static_cast<float>(Screen::width) * 0.5f + (world.x - o.x) * half, half - (world.y - o.y) * half};
}

Vec3 UIRoot::ScreenToWorld(Vec2 screen) const {
  const Vec3 o = node()->position();
  const float half = static_cast<float>(Screen::height) * 0.5f;
  return {o.x + (screen.x - static_cast<float>(Screen::width) * 0.5f) / half, o.y + (half - screen.y) / half, o.z};
}

}  // namespace engine

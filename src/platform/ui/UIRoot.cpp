/*
 * Works out how many virtual units fit the screen's height and converts points between screen
 * pixels and world space. Refresh samples activeHeight into m_frameHeight, and both conversions
 * read that stored value, so they hold for the last Refresh rather than for a height set since.
 * The ratio state is static and shared, so a read through one root advances the count for the
 * others too.
 */
#include "platform/ui/UIRoot.h"

#include "platform/core/Application.h"
#include "platform/core/Node.h"
#include "platform/render/Screen.h"
#include "platform/ui/UICamera.h"

namespace engine {

namespace {
std::vector<UIRoot*>& Roots() {
  static auto* roots = new std::vector<UIRoot*>;  // outlives every component
  return *roots;
}
}  // namespace

UIRoot::UIRoot() { Roots().push_back(this); }

UIRoot::~UIRoot() { std::erase(Roots(), this); }

const std::vector<UIRoot*>& UIRoot::list() { return Roots(); }

void UIRoot::ResetMultiRatio() {
  s_ratio = 1;
  s_confirmations = 0;
  s_settled = false;
  s_width = s_height = 0;
}

// Counts reads, not frames. At 1080 x 2400 the first read replaces 1 with 1920 / 2400 = 0.8 and
// zeroes the count; ten more equal reads settle it.
void UIRoot::RefreshRatio() {
  const int w = Screen::width, h = Screen::height;
  if (w != s_width || h != s_height) {
    ResetMultiRatio();
    s_width = w;
    s_height = h;
  }
  if (s_settled) return;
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

// The ratio is refreshed even for a root that ignores it. With a ratio of 0.8, 1920 becomes 2400.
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
  // The inner max keeps the upper bound from falling below the lower, which std::clamp requires.
  // With the default limits and ratio 1, a 1920 pixel screen gives 1536.
  return std::max(1, std::clamp(Screen::height, lo, std::max(lo, hi)));
}

float UIRoot::pixelSizeAdjustment() { return static_cast<float>(Screen::height) / static_cast<float>(activeHeight()); }

void UIRoot::Refresh() {
  m_frameHeight = activeHeight();
  // The main UI camera shows the first root: it maps touches with the same screen and height.
  for (UIRoot* r : Roots()) {
    if (!r->isActiveAndEnabled()) continue;
    if (r == this)
      if (UICamera* cam = UICamera::main()) {
        cam->screenSize = {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
        cam->virtualHeight = static_cast<float>(m_frameHeight);
      }
    break;
  }
}

// Scales the offset from the root and flips y. On a 540 x 1200 screen with a frame height of 2400,
// k is 0.5, so a point 100 units right of the root lands at x = 270 + 50 = 320.
Vec2 UIRoot::WorldToScreen(Vec3 world) const {
  const Vec3 o = node()->position();
  const float k = static_cast<float>(Screen::height) / static_cast<float>(m_frameHeight);
  return {static_cast<float>(Screen::width) * 0.5f + (world.x - o.x) * k,
          static_cast<float>(Screen::height) * 0.5f - (world.y - o.y) * k};
}

Vec3 UIRoot::ScreenToWorld(Vec2 screen) const {
  const Vec3 o = node()->position();
  const float k = static_cast<float>(m_frameHeight) / static_cast<float>(Screen::height);
  return {o.x + (screen.x - static_cast<float>(Screen::width) * 0.5f) * k,
          o.y + (static_cast<float>(Screen::height) * 0.5f - screen.y) * k, o.z};
}

}  // namespace engine

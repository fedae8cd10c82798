/*
 * Turns a text setting into the rectangle that emulates a screen's free area. Parse fills an Area,
 * SetSetting stores it only when it parsed, and safeArea() works out the rectangle from the
 * window's current size on each call, so insets follow a resize without being parsed again.
 */
#include "platform/services/DesktopSafeArea.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Registered.h"

namespace engine {
namespace {
engine::Registered<SafeArea> g_current;
std::optional<std::string> g_commandLine;

std::optional<float> Number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  // strtof stops at the first character it cannot use, so an end short of the text means trailing
  // junk: "12px" is refused, and so is "-3".
  if (end != text.c_str() + text.size() || v < 0) return std::nullopt;
  return v;
}
}  // namespace

SafeArea* SafeArea::current() { return g_current; }
void SafeArea::SetCurrent(SafeArea* service) { g_current = service; }

DesktopSafeArea::DesktopSafeArea(SizeSource screenSize, const std::string& setting) : m_size(std::move(screenSize)) {
  SetSetting(setting);
}

bool DesktopSafeArea::SetSetting(const std::string& setting) {
  auto area = Parse(setting);
  if (!area) {
    Log::Write(LogLevel::Error, "[SafeArea] ignoring the setting \"" + setting + "\"; expected x,y,w,h, top:N or insets:T,R,B,L");
    return false;
  }
  m_area = *area;
  return true;
}

std::string DesktopSafeArea::Setting() {
  // An empty --safe-area value still wins over the environment, since the optional is set. It has
  // to be set before DesktopServices is built, which reads this once.
  if (g_commandLine) return *g_commandLine;
  const char* v = std::getenv("FIRELANE_SAFE_AREA");
  return v ? v : "";
}

void DesktopSafeArea::SetCommandLineSetting(std::string setting) { g_commandLine = std::move(setting); }

std::optional<DesktopSafeArea::Area> DesktopSafeArea::Parse(const std::string& setting) {
  Area area;
  if (setting.empty()) return area;
  if (setting.rfind("top:", 0) == 0) {
    auto top = Number(setting.substr(4));
    if (!top) return std::nullopt;
    area.top = *top;
    return area;
  }
  const bool insets = setting.rfind("insets:", 0) == 0;
  std::vector<float> parts;
  std::stringstream in(insets ? setting.substr(7) : setting);
  for (std::string item; std::getline(in, item, ',');) {
    // An empty item fails in Number, so "1,,3,4" is refused.
    auto v = Number(item);
    if (!v) return std::nullopt;
    parts.push_back(*v);
  }
  if (parts.size() != 4) return std::nullopt;
  if (insets) {
    area.top = parts[0], area.right = parts[1], area.bottom = parts[2], area.left = parts[3];
    return area;
  }
  area.absolute = true;
  area.rect = {parts[0], parts[1], parts[2], parts[3]};
  return area;
}

Rect DesktopSafeArea::safeArea() const {
  if (m_area.absolute) return m_area.rect;
  const IntVec2 size = m_size();
  const auto w = static_cast<float>(size.x), h = static_cast<float>(size.y);
  // With a 1080x1920 window and insets:100,0,50,0 the result is {0, 50, 1080, 1770}. Insets larger
  // than the window end in a zero size, not a negative one.
  const float left = std::min(m_area.left, w), bottom = std::min(m_area.bottom, h);
  return {left, bottom, std::max(0.f, w - left - m_area.right), std::max(0.f, h - bottom - m_area.top)};
}

}  // namespace engine

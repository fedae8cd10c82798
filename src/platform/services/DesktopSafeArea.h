#pragma once
// The desktop has no cut-outs, so the safe area is a setting that emulates one: the
// FIRELANE_SAFE_AREA environment value or the --safe-area option, either "x,y,w,h" (pixels,
// bottom-left origin) or "top:N" for a notch N pixels deep. Empty: the whole screen.
#include <functional>
#include <optional>
#include <string>

#include "platform/services/SafeArea.h"

namespace engine {

class DesktopSafeArea : public SafeArea {
 public:
  using SizeSource = std::function<IntVec2()>;
  // `screenSize` reports the window's size in pixels; a bad `setting` is logged and ignored.
  DesktopSafeArea(SizeSource screenSize, const std::string& setting);
  // The --safe-area option's value, when given, else the FIRELANE_SAFE_AREA environment value.
  static std::string Setting();
  static void SetCommandLineSetting(std::string setting);

  int screenWidth() const override { return m_size().x; }
  int screenHeight() const override { return m_size().y; }
  Rect safeArea() const override;

  struct Area {
    bool absolute = false;
    Rect rect;       // when absolute
    float top = 0;   // inset from the top otherwise
  };
  static std::optional<Area> Parse(const std::string& setting);

 private:
  SizeSource m_size;
  Area m_area;
};

}  // namespace engine

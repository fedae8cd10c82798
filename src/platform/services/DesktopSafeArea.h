#pragma once
// The desktop has no cut-outs, so the safe area is a setting that emulates one: the
// FIRELANE_SAFE_AREA environment value or the --safe-area option, either "x,y,w,h" (pixels,
// bottom-left origin), "top:N" for a notch N pixels deep, or "insets:T,R,B,L" for the edges a
// screen's cut-outs and bars take (how the page hands on the browser's safe area). Empty: the
// whole screen. Insets follow the window's size.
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
  // A new setting at run time (the page measures its insets again after a rotation); a bad one
  // is logged and leaves the area as it was.
  bool SetSetting(const std::string& setting);

  int screenWidth() const override { return m_size().x; }
  int screenHeight() const override { return m_size().y; }
  Rect safeArea() const override;

  struct Area {
    bool absolute = false;
    Rect rect;       // when absolute
    float top = 0, right = 0, bottom = 0, left = 0;  // insets otherwise
  };
  static std::optional<Area> Parse(const std::string& setting);

 private:
  SizeSource m_size;
  Area m_area;
};

}  // namespace engine

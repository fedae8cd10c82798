#pragma once
// A development frame-time readout: keeps a smoothed frame time from the unscaled clock and
// gives the label to draw ("16.7 ms (60 fps)") in a box 2% of the screen high.
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace firelane {

class FPSDisplay : public engine::Component {
 public:
  struct Readout {
    engine::Rect box;  // anchored top left, screen pixels
    int fontSize = 0;
    engine::Color colour = engine::Color::white();
    std::string text;
  };

  void Update() override;

  float deltaTime() const { return m_deltaTime; }
  std::string GetReadoutText() const;
  // The label for a screen, or nothing while the show-FPS switch is off.
  std::optional<Readout> GetReadout(int screenWidth, int screenHeight, bool isShowFPS) const;

 private:
  float m_deltaTime = 0;  // seconds
};

}  // namespace firelane

#pragma once
// The one thing the banner backdrop needs of a text label: read and replace its text. The
// toolkit's label is adapted to it by the scene.
#include <string>

namespace firelane {

class LogLabel {
 public:
  virtual ~LogLabel() = default;
  virtual std::string text() const = 0;
  virtual void SetText(const std::string& text) = 0;
};

}  // namespace firelane

#pragma once
// Told when a press makes its node the UI camera's selected object, or takes that away
// (a press elsewhere, or on nothing).

namespace engine {

class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect(bool selected) = 0;
};

}  // namespace engine

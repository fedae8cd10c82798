#pragma once
// One entry of an image font: a character and the atlas sprite that draws it.
#include <string>

namespace firelane {

struct ImageCharInfo {
  char16_t value = 0;
  std::string spriteName;
  ImageCharInfo(char16_t v, std::string name) : value(v), spriteName(std::move(name)) {}
};

}  // namespace firelane

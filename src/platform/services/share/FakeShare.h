#pragma once
#include <string>
#include <vector>

#include "platform/services/share/Share.h"

namespace engine {

// The test double: keeps what was handed over, and can refuse.
class FakeShare : public Share {
 public:
  bool ShareText(const std::string& text, const std::string& fragment) override {
    texts.push_back(text);
    fragments.push_back(fragment);
    return works;
  }
  std::vector<std::string> texts, fragments;
  bool works = true;
};

}  // namespace engine

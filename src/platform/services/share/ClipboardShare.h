#pragma once
// The platform's share path: SDL's clipboard on the desktop, the browser's share sheet or
// clipboard on the page.
#include "platform/services/share/Share.h"

namespace engine {

class ClipboardShare : public Share {
 public:
  bool ShareText(const std::string& text, const std::string& fragment) override;
};

}  // namespace engine

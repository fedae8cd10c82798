// Arbitrary text as a replayable input script: every command keeps a real line number.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/ui/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::QuietLogs();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const engine::ParsedScript script = engine::ParseInputScript(text);
  int previous = 0;
  for (const auto& command : script.commands) {
    FUZZ_CHECK(command.line > previous);
    previous = command.line;
  }
  return 0;
}

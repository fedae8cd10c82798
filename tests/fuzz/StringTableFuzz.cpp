// Arbitrary bytes as a string file read into a key -> text table, and as the numbers the
// XML helpers read from attributes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "localization/ResourceStringInfo.h"
#include "localization/XmlNumber.h"
#include "platform/resources/ResourceRoots.h"

using namespace firelane;

// Writes the input as a string file and loads it with and without key display, then hands the same
// text to the three number parsers, where a standard exception counts as a normal refusal.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::QuietLogs();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static const bool setUp = [] {
    engine::ResourceRoots::SetRoots({(fuzzsupport::ScratchDir() / "res").string()});
    return true;
  }();
  (void)setUp;
  fuzzsupport::WriteFile(fuzzsupport::ScratchDir() / "res/String/Fuzz.xml", text);
  // With showKey set, each loaded entry must carry its own key as its text; without it only the
  // load itself is exercised.
  for (const bool showKey : {false, true}) {
    ResourceStringInfo info;
    if (info.Load("Fuzz", showKey) && showKey)
      for (const auto& [key, value] : info.Data()) FUZZ_CHECK(key == value);
  }
  // Each parser has its own try, so a refusal by one does not keep the text from the next.
  try { (void)xmlnumber::ParseInt(text); } catch (const std::exception&) {}
  try { (void)xmlnumber::ParseSchemaDouble(text); } catch (const std::exception&) {}
  try { (void)xmlnumber::ParseInvariantFloat(text); } catch (const std::exception&) {}
  return 0;
}

// Feeds arbitrary text to the composite formatter (as the format and as item patterns for
// every argument kind) and to the number parsers: anything but FormatException is a fault.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "common/Format.h"
#include "common/NumberParse.h"

namespace {
enum class Kind { A, B };
const char* ToString(Kind k) { return k == Kind::A ? "A" : "B"; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static const std::vector<firelane::FormatArg> args = {
      -5, std::numeric_limits<int64_t>::min(), 2.5, 0.1f, std::string("text"), true, uint8_t{200},
      firelane::FormatArg(), Kind::B, -0.0, std::numeric_limits<double>::quiet_NaN(), 1e300,
      std::numeric_limits<float>::denorm_min(), std::numeric_limits<uint64_t>::max()};
  try {
    (void)firelane::Format(text, args);
  } catch (const firelane::FormatException&) {
  }
  for (const auto& arg : args) {
    try {
      (void)arg.ToString(text);
    } catch (const firelane::FormatException&) {
    }
  }
  // Standard and custom patterns that must agree for every finite value.
  if (size >= 8) {
    double d;
    int64_t i;
    std::memcpy(&d, data, 8);
    std::memcpy(&i, data, 8);
    if (std::isfinite(d) && firelane::Format("{0:F2}", d) != firelane::Format("{0:0.00}", d)) std::abort();
    if (firelane::Format("{0:D}", i) != firelane::Format("{0:0}", i)) std::abort();
    if (firelane::Format("{0:N0}", i) != firelane::Format("{0:#,##0}", i)) std::abort();
    // "R" text reads back to the same value.
    if (std::isfinite(d) && firelane::ParseDouble(firelane::Format("{0:R}", d)) != d) std::abort();
    if (firelane::ParseInt64(firelane::Format("{0}", i)) != i) std::abort();
  }
  try { (void)firelane::ParseDouble(text); } catch (const firelane::FormatException&) {}
  try { (void)firelane::ParseInt32(text); } catch (const firelane::FormatException&) {}
  try { (void)firelane::ParseUInt32(text); } catch (const firelane::FormatException&) {}
  try { (void)firelane::ParseInt64(text); } catch (const firelane::FormatException&) {}
  return 0;
}

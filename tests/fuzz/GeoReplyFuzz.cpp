// Arbitrary text as a geolocation reply: the scanner ends and pairs keys with values.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "services/GeoData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  const firelane::GeoData::Pairs pairs = firelane::GeoData::ScanReply(body);
  FUZZ_CHECK(pairs.values.size() <= pairs.keys.size());
  FUZZ_CHECK(pairs.keys.size() <= size / 2 + 1);
  return 0;
}

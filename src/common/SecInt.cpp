#include "common/SecInt.h"

#include <atomic>
#include <bit>
#include <chrono>

namespace firelane {
namespace {
// A cheap per-process sequence; the masks only need to differ, not to be secret.
uint32_t NextMask() {
  static std::atomic<uint64_t> state{static_cast<uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count()) | 1u};
  uint64_t x = state.fetch_add(0x9E3779B97F4A7C15ull) + 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  x ^= x >> 31;
  const auto m = static_cast<uint32_t>(x);
  return m == 0 ? 0xA5A5A5A5u : m;
}
uint32_t Mask(uint32_t v, uint32_t m) { return std::rotl(v ^ m, static_cast<int>(m & 31)); }
uint32_t Unmask(uint32_t s, uint32_t m) { return std::rotr(s, static_cast<int>(m & 31)) ^ m; }
}  // namespace

SecInt::SecInt(int32_t value) : m_mask(NextMask()) { SetData(value); }

int32_t SecInt::Data() const { return static_cast<int32_t>(Unmask(m_stored, m_mask)); }

void SecInt::SetData(int32_t value) {
  const auto plain = static_cast<uint32_t>(value);
  m_stored = Mask(plain, m_mask);
  // A mask that happens to leave the value as it is would defeat the point: take another.
  while (m_stored == plain) {
    m_mask = NextMask();
    m_stored = Mask(plain, m_mask);
  }
}

void SecInt::SetMagicNumber() {
  const int32_t v = Data();
  m_mask = NextMask();
  SetData(v);
}

}  // namespace firelane

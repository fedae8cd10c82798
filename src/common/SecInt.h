#pragma once
// A masked integer: the plain value never stands in memory as itself, so a memory editor
// searching for "3 hints" finds nothing to change.
#include <cstdint>

namespace firelane {

class SecInt {
 public:
  explicit SecInt(int32_t value = 0);
  int32_t Data() const;
  void SetData(int32_t value);
  // Picks a fresh mask and re-masks the current value.
  void SetMagicNumber();

 private:
  uint32_t m_mask = 0;
  uint32_t m_stored = 0;
};

}  // namespace firelane

/*
 * Picks an index with a chance proportional to its weight, by finding where the running total
 * passes one random draw.
 */
#include "common/HelpRandom.h"

#include <cstdint>
#include <limits>

#include "platform/core/Random.h"

namespace firelane {
namespace {

int ClampToInt(int64_t v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

}  // namespace

int Help::GetRandomProbIndex(std::span<const int> probArray) {
  int64_t sum = 0;
  for (int w : probArray) sum += w;
  // Range(0, 0) gives 0, so all-zero weights fall through to -1 below.
  const int r = engine::Random::Range(0, ClampToInt(sum));
  int64_t running = 0;
  for (size_t i = 0; i < probArray.size(); ++i) {
    // Weights {2, 0, 3} and a draw of 2 give totals 2, 2 and 5, so index 2 wins; a zero weight is
    // never picked.
    running += probArray[i];
    if (running > r) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace firelane

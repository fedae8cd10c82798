#pragma once
// Weighted picks and shuffles on the engine's random numbers.
#include <cstddef>
#include <iterator>
#include <span>
#include <utility>

#include "platform/core/Random.h"

namespace firelane::Help {

// Weighted random index; -1 for no weights or all zero.
int GetRandomProbIndex(std::span<const int> probArray);

template <class Container>
void ShuffleArray(Container& array) {
  const int n = static_cast<int>(std::size(array));
  for (int i = 0; i < n; ++i) {
    const int j = engine::Random::Range(i, n);
    using std::swap;
    swap(array[static_cast<size_t>(i)], array[static_cast<size_t>(j)]);
  }
}

}  // namespace firelane::Help

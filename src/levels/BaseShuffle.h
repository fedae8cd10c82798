#pragma once
// Shuffles an array or a list in place (forward Fisher-Yates: element i trades places with one
// drawn from i to the end). One generator serves every call, created on first use with the
// default seed, so a run of the editor repeats its shuffles.
#include <array>
#include <cstddef>
#include <random>
#include <span>
#include <utility>
#include <vector>

namespace firelane {

class BaseShuffle {
 public:
  template <class T>
  static void ShuffleArray(std::span<T> items) {
    Shuffle(items);
  }
  template <class T, size_t N>
  static void ShuffleArray(std::array<T, N>& items) {
    ShuffleArray(std::span<T>(items));
  }
  template <class T, size_t N>
  static void ShuffleArray(T (&items)[N]) {
    ShuffleArray(std::span<T>(items));
  }
  template <class T>
  static void ShuffleList(std::vector<T>& items) {
    Shuffle(items);
  }

  static std::mt19937& random() {
    static std::mt19937 m_random;
    return m_random;
  }

 private:
  template <class Items>
  static void Shuffle(Items& items) {
    const size_t count = items.size();
    for (size_t i = 0; i < count; ++i) {
      std::uniform_int_distribution<size_t> pick(i, count - 1);
      using std::swap;
      swap(items[i], items[pick(random())]);
    }
  }
};

}  // namespace firelane

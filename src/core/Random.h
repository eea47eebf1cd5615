// Randomness: the standard generator behind the port, and the one way the
// program draws, Int(random x N).
#pragma once

#include <cstddef>
#include <iterator>
#include <random>

#include "core/Ports.h"

namespace zerelda {

class StandardRandom : public RandomSource {
 public:
  double Next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
  void Seed(std::uint64_t seed) override { engine_.seed(seed); }

 private:
  std::mt19937_64 engine_{20030318};
};

// Int(random x n): a uniform whole number from 0 to n - 1; 0 when n is not
// above 0.
int RandomIndex(RandomSource& random, int n);

// One entry of a list, drawn with RandomIndex.
template <typename List>
decltype(auto) PickOne(RandomSource& random, const List& list) {
  return list[static_cast<std::size_t>(RandomIndex(random, static_cast<int>(std::size(list))))];
}

}  // namespace zerelda

// The standard uniform generator behind the randomness port.
#pragma once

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

}  // namespace zerelda

#include "core/Random.h"

namespace zerelda {

// Turns a uniform draw in [0, 1) into an index below n.
int RandomIndex(RandomSource& random, int n) {
  if (n <= 0) return 0;
  const int index = static_cast<int>(random.Next() * n);
  return index < n ? index : n - 1;
}

}  // namespace zerelda

/*
 * Draws random indexes through the random port and wires a front end's ports into the shared
 * state.
 */
#include "core/SharedState.h"

namespace zerelda {

int SharedState::RandomIndex(int n) const {
  if (n <= 0) return 0;
  const int index = static_cast<int>(ports.random->Next() * n);
  // Clamps the result to n - 1 as a guard at the top of the range.
  return index < n ? index : n - 1;
}

void WirePorts(SharedState& shared, const Ports& ports) {
  shared.ports = ports;
  shared.bus.Attach(*ports.clock, ports.observer);
}

}  // namespace zerelda

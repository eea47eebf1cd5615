/*
 * Copies a front end's ports into the shared state and attaches the bus.
 */
#include "coordinator/Wiring.h"

namespace zerelda {

void WirePorts(SharedState& shared, const Ports& ports) {
  shared.ports = ports;
  shared.bus.Attach(*ports.clock, ports.observer);
}

}  // namespace zerelda

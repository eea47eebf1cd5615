// Connecting a front end's ports: the one place where it is done, for the
// window, the terminal, script mode and the tests alike.
#pragma once

#include "brain/SharedState.h"
#include "core/Ports.h"

namespace zerelda {

// Hands the ports to the shared state, and the clock and the observer to
// the bus. Done once, before the coordinator starts.
void WirePorts(SharedState& shared, const Ports& ports);

}  // namespace zerelda

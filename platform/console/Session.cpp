/*
 * Fills one full port set from the session ports and the session's own pump, splash and quit flag,
 * then wires it into the shared state.
 */
#include "console/Session.h"

#include "coordinator/Wiring.h"

namespace zerelda {

Session::Session(const SessionPorts& ports, const FrontEndViews& views) : core(shared, views) {
  Ports p;
  p.clock = ports.clock;
  p.random = ports.random;
  p.files = ports.files;
  p.boxes = ports.boxes;
  p.launcher = ports.launcher;
  p.caption = ports.caption;
  p.observer = ports.observer;
  p.pump = &pump;
  p.splash = &splash;
  p.app = &quit;
  WirePorts(shared, p);
}

}  // namespace zerelda

#include "console/Session.h"

namespace zerelda {

Session::Session(const SessionPorts& ports) : core(shared, view) {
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

bool Session::Start() {
  DesktopModules modules;
  return core.Start(modules);
}

}  // namespace zerelda

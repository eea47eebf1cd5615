// Whether there is a desktop to open the window on.
#pragma once

namespace zerelda {

// True when DISPLAY or WAYLAND_DISPLAY is set and a connection to it works.
// When only Wayland answers, the Qt platform is set to it.
bool DisplayAvailable();

}  // namespace zerelda

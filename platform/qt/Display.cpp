#include "qt/Display.h"

#include <X11/Xlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace zerelda {

namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// The connection of the check stays open for the life of the program: an X
// server with no other client resets when its last client leaves, and the
// window's own connection, made a moment later, would find it resetting.
bool X11Answers() {
  if (!IsSet("DISPLAY")) return false;
  static Display* const display = XOpenDisplay(nullptr);
  return display != nullptr;
}

bool WaylandAnswers() {
  if (!IsSet("WAYLAND_DISPLAY")) return false;
  std::string path = std::getenv("WAYLAND_DISPLAY");
  if (path.front() != '/') {
    if (!IsSet("XDG_RUNTIME_DIR")) return false;
    path = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/" + path;
  }
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return false;
  const bool connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(socket);
  return connected;
}

}  // namespace

bool DisplayAvailable() {
  const bool wayland = WaylandAnswers();
  const bool x11 = X11Answers();
  if (!IsSet("QT_QPA_PLATFORM")) {
    if (wayland) setenv("QT_QPA_PLATFORM", x11 ? "wayland;xcb" : "wayland", 1);
    else if (x11) setenv("QT_QPA_PLATFORM", "xcb", 1);
  }
  return wayland || x11;
}

}  // namespace zerelda

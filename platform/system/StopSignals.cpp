#include "system/StopSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace zerelda {

namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT};

// A signal handler can reach nothing but a global; it is set once, before
// the handlers are installed, and read only by them.
volatile std::sig_atomic_t signalPipe = -1;

void OnStopSignal(int) {
  const int saved = errno;
  const char byte = 1;
  // A full pipe already says that a signal came.
  [[maybe_unused]] const ssize_t written = ::write(signalPipe, &byte, 1);
  errno = saved;
}

}  // namespace

StopSignals::StopSignals() {
  int ends[2];
  if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return;
  read_ = ends[0];
  write_ = ends[1];
  signalPipe = write_;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : kStopSignals) ::sigaction(signal, &action, nullptr);
}

StopSignals::~StopSignals() {
  for (int signal : kStopSignals) std::signal(signal, SIG_DFL);
  signalPipe = -1;
  if (read_ >= 0) ::close(read_);
  if (write_ >= 0) ::close(write_);
}

int StopSignals::Take() {
  if (read_ < 0) return 0;
  int count = 0;
  char bytes[64];
  for (;;) {
    const ssize_t got = ::read(read_, bytes, sizeof bytes);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return count;
    count += static_cast<int>(got);
  }
}

}  // namespace zerelda

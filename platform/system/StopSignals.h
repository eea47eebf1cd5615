// The signals that ask a program to end (SIGTERM from a logout or kill,
// SIGHUP from a closed terminal, SIGQUIT, SIGINT) turned into a pipe that
// the event loop waits on, so that they end the program as closing the
// window does, files and all. The handler itself only writes a byte.
#pragma once

namespace zerelda {

class StopSignals {
 public:
  // Installs the handlers; one at a time.
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Readable once a signal has come.
  int Fd() const { return read_; }
  // How many signals came since the last call.
  int Take();

 private:
  int read_ = -1;
  int write_ = -1;
};

}  // namespace zerelda

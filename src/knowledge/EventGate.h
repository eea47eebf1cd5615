// Lets the window have its turn now and then during a long walk over the
// memory, and says when the user has committed a new line meanwhile: the
// walk then gives up.
#pragma once

#include <chrono>

#include "core/Bus.h"
#include "core/Ports.h"

namespace zerelda {

class EventGate {
 public:
  EventGate(EventPump* pump, const Bus& bus, std::chrono::nanoseconds pause = std::chrono::milliseconds(25))
      : pump_(pump), bus_(bus), pause_(pause) {}

  // Lets pending events run now; false when a new line has been committed.
  bool LetEventsRun();
  // The same once `pause` has passed since events last ran (at once the
  // first time); true meanwhile.
  bool Pass();

 private:
  EventPump* pump_;
  const Bus& bus_;
  std::chrono::nanoseconds pause_;
  bool started_ = false;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace zerelda

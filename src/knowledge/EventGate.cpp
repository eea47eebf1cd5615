/*
 * Limits event pumping during long walks to once per pause, and answers false once a new user line
 * is on the bus.
 */
#include "knowledge/EventGate.h"

namespace zerelda {

bool EventGate::LetEventsRun() {
  started_ = true;
  last_ = std::chrono::steady_clock::now();
  if (pump_) pump_->LetEventsRun();
  return !bus_.NewUserMessage();
}

bool EventGate::Pass() {
  if (started_ && std::chrono::steady_clock::now() - last_ < pause_) return true;
  return LetEventsRun();
}

}  // namespace zerelda

// A desktop module on the bus: a long-lived singleton that the coordinator
// builds once and drives from its ticks (coordinator/ModuleTable.cpp).
#pragma once

namespace zerelda {

class Module {
 public:
  virtual ~Module() = default;
  // On every 40 ms pump: take new messages through a Mailbox, answer the
  // module's own commands.
  virtual void Update() = 0;
  // On the 1000 ms clock tick, for the modules that keep time.
  virtual void ClockTick() {}
};

}  // namespace zerelda

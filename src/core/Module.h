// A module on the bus: a long-lived singleton driven by the ticks.
#pragma once

namespace zerelda {

class Module {
 public:
  virtual ~Module() = default;
  virtual void Update() = 0;
};

}  // namespace zerelda

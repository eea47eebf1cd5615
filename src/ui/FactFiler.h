// The fact-file picker's module: its load request, and the collection of
// the run's statements for the fact files.
#pragma once

#include "core/Bus.h"
#include "core/Module.h"
#include "knowledge/FactCollection.h"

namespace zerelda {

struct SharedState;

class FactFiler : public Module {
 public:
  explicit FactFiler(SharedState& shared) : shared_(shared) {}
  void Update() override;

 private:
  SharedState& shared_;
  Mailbox mailbox_;
  FactCollector collector_;
};

}  // namespace zerelda

// Collects the user's statements of the run for General.FCT and Personal.FCT.
#pragma once

#include "text/Text.h"

namespace zerelda {

struct SharedState;

class FactCollector {
 public:
  // Records a change of the user's name; runs on every pump tick.
  void NoteUserName(SharedState& shared);
  // Sorts a new user message into the general or the personal facts.
  void Collect(SharedState& shared, TextView message);

 private:
  Text knownUserName_;
  Text lastCandidate_;
};

}  // namespace zerelda

// Collects the user's statements of the run for General.FCT and Personal.FCT.
#pragma once

#include "knowledge/Conversation.h"
#include "knowledge/Memory.h"
#include "text/Text.h"

namespace zerelda {

// The facts go into GeneralFactsText and PersonalFactsText of the memory.
class FactCollector {
 public:
  // Records a change of the user's name; runs on every pump tick.
  void NoteUserName(const ConversationState& conversation, MemoryStore& memory);
  // Sorts a new user message into the general or the personal facts.
  void Collect(const ConversationState& conversation, MemoryStore& memory, TextView message);

 private:
  Text knownUserName_;
  Text lastCandidate_;
};

}  // namespace zerelda

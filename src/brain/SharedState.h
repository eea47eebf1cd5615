// The one shared state object of the system: the mailboxes, the memory, the
// conversation state and the ports. Every module reads it; each field is
// written only by the module that owns it, and the bus says who may set its
// flags.
#pragma once

#include "core/Bus.h"
#include "core/Ports.h"
#include "knowledge/Conversation.h"
#include "knowledge/Memory.h"
#include "knowledge/ReadingState.h"
#include "knowledge/SayRules.h"
#include "text/Text.h"
#include "text/Variables.h"

namespace zerelda {

// What the desktop modules show, as the brain and the commands menu see it.
struct DesktopState {
  bool AgentActive = false;
  bool AgentOptionsShowing = false;
  bool UseSpeechRecognition = false;
  bool HistoryVisible = false;
  bool VedeRavVisible = false;
  bool EngineListVisible = false;
  int AutoReturnTime = 80;
  bool WindowEnabled = true;
};

struct SharedState {
  Bus bus;
  MemoryStore memory;
  ConversationState conversation;
  VariableStore variables;
  SayRuleTable sayRules;
  ReadingState reading;
  DesktopState desktop;
  bool SwearingAllowed = false;
  Ports ports;

  double Timer() const { return ports.clock->Seconds(); }
  DateTime Now() const { return ports.clock->Now(); }
  RandomSource& Random() const { return *ports.random; }
};

}  // namespace zerelda

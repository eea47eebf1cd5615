// The one shared state object of the system: the mailboxes, the memory, the
// conversation state and the ports. Every module reads it; each field below
// says who writes it, and the bus says who may set its flags.
#pragma once

#include "core/Bus.h"
#include "core/Ports.h"
#include "knowledge/Conversation.h"
#include "knowledge/Memory.h"
#include "knowledge/ReadingState.h"
#include "knowledge/SayRules.h"
#include "text/DateTime.h"
#include "text/Text.h"
#include "text/Variables.h"

namespace zerelda {

// What the desktop modules show, as the brain and the commands menu see it.
// Each flag is written by the module it names; AutoReturnTime by the main
// window and, at start-up, the options reader; WindowEnabled by the main
// window.
struct DesktopState {
  bool AgentActive = false;
  bool AgentOptionsShowing = false;
  // Speech input: wanted and running; the two always change together.
  bool UseSpeechRecognition = false;
  bool HistoryVisible = false;
  bool VedeRavVisible = false;
  // The voice's engine-list window.
  bool EngineListVisible = false;
  int AutoReturnTime = 80;
  bool WindowEnabled = true;
  // The main window hands each piece of a reply to the voice as it starts
  // to type it; the voice speaks when either of these changes.
  DateTime SpeakStamp;
  Text SpeakText;
};

struct SharedState {
  Bus bus;
  // The brain's steps, and the memory file at start-up; the fact-file
  // picker adds the run's statements to GeneralFactsText and
  // PersonalFactsText.
  MemoryStore memory;
  // The brain's steps alone, as are the variables, the say-rules and
  // SwearingAllowed.
  ConversationState conversation;
  VariableStore variables;
  SayRuleTable sayRules;
  // The brain's reading steps, and the two that start a reading: the
  // fact-file picker and, at start-up, the options reader.
  ReadingState reading;
  DesktopState desktop;
  bool SwearingAllowed = false;
  // The wiring, once (coordinator/Wiring.h).
  Ports ports;

  double Timer() const { return ports.clock->Seconds(); }
  DateTime Now() const { return ports.clock->Now(); }
  RandomSource& Random() const { return *ports.random; }
};

}  // namespace zerelda

// The brain: turns a user message into at most one reply, on the 80 ms tick.
#pragma once

#include <optional>

#include "brain/DialogueState.h"
#include "brain/GreetingState.h"
#include "brain/RecallState.h"
#include "brain/SharedState.h"
#include "core/Bus.h"
#include "text/Text.h"

namespace zerelda {

// What lives for one message: each tick takes it afresh; the steps read
// and write it.
struct MessageState {
  Text InMessage;
  Text OutMessage;

  // Why the reply was given: the step that claimed the message, what it
  // read, and for a reply from memory its score and rank.
  struct Why {
    Text in;
    Text step;
    std::optional<double> score;
    std::optional<int> rank;
  } why;
};

// What lives for the whole run: what was said before, and what the step
// families remember from one message to the next.
struct RunState {
  Text PreviousInMessage;
  Text PreviousOutMessage;
  bool GreetingDone = false;
  bool NothingToRecall = true;
  int AcknowledgeCount = 0;

  RecallState recall;
  DialogueState dialogue;
  GreetingState greeting;
};

class SmartArse : public MessageState, public RunState {
 public:
  explicit SmartArse(SharedState& state) : shared(state) {}

  // The brain tick.
  void Update();
  // Runs the chain of steps on InMessage.
  void ProcessMessage();
  void InitialiseBot();
  // Applies the ban list to a reply, in place.
  void WontSayHandler(Text& reply);
  // The tidying every reply gets before it is posted.
  static void CleanUpReply(Text& reply);
  // Posts a reply of the brain's own: the wait rule never holds the brain
  // for it.
  void PostReply(TextView reply);
  // The reading of the last user message the brain took.
  const TimeValue& SeenUserTime() const { return mailbox_.SeenUserTime(); }

  SharedState& shared;

 private:
  // The wait rule: another module's answer gets a second per ten characters
  // to be read before the brain goes on.
  bool WaitingForOtherModule() const;
  void IdleRemark();

  Mailbox mailbox_;
  // The idle remarks allowed for the current user message.
  TimeValue idleUserTime_;
  bool idleArmed_ = false;
  int idleCount_ = 0;
  // True while a pass runs; a tick that falls due meanwhile does nothing.
  bool inPass_ = false;
};

}  // namespace zerelda

// The brain: turns a user message into at most one reply, on the 80 ms tick.
#pragma once

#include <optional>
#include <vector>

#include "core/Bus.h"
#include "core/SharedState.h"
#include "handlers/DialogueState.h"
#include "handlers/GreetingState.h"
#include "knowledge/RecallState.h"
#include "text/Text.h"

namespace zerelda {

class SmartArse;
using StepFunction = void (*)(SmartArse&);

struct Step {
  const char* name;
  StepFunction run;
  bool stopAfter;
};

class SmartArse {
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

  SharedState& shared;

  Text InMessage;
  Text OutMessage;
  Text OutAction;
  Text PreviousInMessage;
  Text PreviousOutMessage;
  TimeValue SeenUserTime;
  TimeValue OwnPostTime;
  bool GreetingDone = false;
  TimeValue IdleUserTime;
  bool IdleArmed = false;
  int IdleCount = 0;
  bool NothingToRecall = true;
  int AcknowledgeCount = 0;
  std::vector<Text> DateNames;

  RecallState recall;
  DialogueState dialogue;
  GreetingState greeting;

  // Why the reply was given: the step that claimed the message, what it
  // read, and for a reply from memory its score and rank.
  struct Why {
    Text in;
    Text step;
    std::optional<double> score;
    std::optional<int> rank;
  } why;

  // True while a pass runs; a tick that falls due meanwhile does nothing.
  bool InPass = false;

  // Int(random x n).
  int RandomIndex(int n) { return shared.RandomIndex(n); }
  // Picks one of the texts at random.
  template <typename List>
  Text PickOne(const List& list) {
    return Text(list[static_cast<std::size_t>(RandomIndex(static_cast<int>(std::size(list))))]);
  }

 private:
  void IdleRemark();
};

// The ordered chain of steps.
const std::vector<Step>& Chain();

}  // namespace zerelda

// The chain: every step of the brain, in the order ProcessMessage runs them,
// and the few steps the brain runs outside it. Both tables are in
// brain/steps/Chain.cpp, beside the steps.
#pragma once

#include <vector>

#include "text/Text.h"

namespace zerelda {

class SmartArse;
// A step reads InMessage and the shared state; it claims the message by
// setting a non-empty OutMessage.
using StepFunction = void (*)(SmartArse&);

struct Step {
  const char* name;
  StepFunction run;
  // The chain ends after this step when it has claimed the message.
  bool stopAfter;
};

const std::vector<Step>& Chain();

// The steps the brain runs outside the chain: the fact reader's turn
// before it, the start-up greeting and the idle remark after it, and the
// start-up pass over the stored statements.
struct OwnSteps {
  StepFunction readFacts;
  StepFunction startupGreeting;
  StepFunction idleRemark;
  // A stored "name = value" becomes a variable again; true when the
  // statement was one.
  bool (*restoreVariable)(SmartArse& b, TextView statement);
  // Every other stored statement.
  StepFunction learnStatement;
};
const OwnSteps& BrainOwnSteps();

}  // namespace zerelda

// The chain: every step of the brain, in the order ProcessMessage runs them.
#pragma once

#include <vector>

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

}  // namespace zerelda

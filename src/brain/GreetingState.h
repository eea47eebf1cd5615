// The brain's own state for greetings and farewells.
#pragma once

#include "text/Text.h"

namespace zerelda {

struct GreetingState {
  // UserName as it was at the last greeting GreetingHandler gave; empty
  // until then.
  Text GreetedName;
};

}  // namespace zerelda

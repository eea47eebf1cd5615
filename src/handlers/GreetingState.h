// The brain's own state for greetings and farewells.
#pragma once

#include "text/Text.h"

namespace zerelda {

struct GreetingState {};

}  // namespace zerelda

// The brain's own state for the dialogue handlers.
#pragma once

#include "text/Text.h"

namespace zerelda {

struct DialogueState {};

}  // namespace zerelda

// The brain's own state for the dialogue handlers.
#pragma once

#include <optional>

#include "text/DateTime.h"
#include "text/Text.h"

namespace zerelda {

struct DialogueState {
  // A remark kept for the user's next "so what"; SoWhatHandler clears it.
  Text So;
  // How many lone digits or letters in a row, and when the last one came.
  int LoneInputCount = 0;
  std::optional<DateTime> LoneInputTime;
};

}  // namespace zerelda

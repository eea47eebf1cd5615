// The fact file being read, paragraph by paragraph.
#pragma once

#include <optional>

#include "text/DateTime.h"
#include "text/Text.h"

namespace zerelda {

struct ReadingState {
  Text FactText;      // the whole file; empty when nothing is being read
  Text FactFileName;  // without its folder, for the caption
  Text FactFilePath;  // saved in the options file
  long long ReadingPosition = 0;
  bool ReadingAllowed = true;
  bool ReadingNow = false;
  std::optional<DateTime> ReadingStartTime;
  Text SavedCaption;
};

}  // namespace zerelda

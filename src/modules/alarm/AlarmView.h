// What the alarm clock needs from a front end: the alarm box on the main
// window. The sounds go through the SoundPlayer port (SoundPort.h).
#pragma once

#include "text/Text.h"

namespace zerelda {

inline constexpr TextView kInitialAlarmText = U"06:00:00 AM";
inline constexpr TextView kAlarmTooltip = U"Input HH:MM:SS here";

// The one-line box that holds the alarm time: whatever text it holds, read
// afresh on every tick and kept nowhere else.
class AlarmBox {
 public:
  virtual ~AlarmBox() = default;
  virtual Text AlarmText() = 0;
};

}  // namespace zerelda

// The times of day that greetings and "how are you" answers speak of.
#pragma once

#include "text/DateTime.h"
#include "text/Text.h"

namespace zerelda {

enum class TimeOfDay { None, Morning, Afternoon, Evening };

// Strict on both ends: the minute around midnight, around noon and after
// 23:59, and 14:00:00 itself, belong to no period.
TimeOfDay TimeOfDayAt(DateTime moment);

// Hours and minutes, each without a leading zero: "145" at 14:05.
Text HourMinuteText(DateTime moment);

}  // namespace zerelda

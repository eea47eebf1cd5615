// Greetings, "how are you" and farewells, and the times of day they speak of.
#pragma once

#include "text/DateTime.h"
#include "text/Text.h"

namespace zerelda {

class SmartArse;

void GreetingHandler(SmartArse& b);
void HowAreYouHandler(SmartArse& b);
void GoodbyeHandler(SmartArse& b);
// The greeting of the first pass after start-up; sets OutMessage.
void StartupGreeting(SmartArse& b);

enum class TimeOfDay { None, Morning, Afternoon, Evening };

// Strict on both ends: the minute around midnight, around noon and after
// 23:59, and 14:00:00 itself, belong to no period.
TimeOfDay TimeOfDayAt(DateTime moment);

// Hours and minutes, each without a leading zero: "145" at 14:05.
Text HourMinuteText(DateTime moment);

}  // namespace zerelda

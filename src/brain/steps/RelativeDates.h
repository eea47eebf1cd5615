// Times relative to now: statements about them are given the date they
// come to, and questions about them are answered.
#pragma once

#include <array>

#include "text/Text.h"

namespace zerelda {

class SmartArse;

void YesterdayTomorrowHandler(SmartArse& b);
// Rewrites a statement's relative time with the date it comes to; never
// replies.
void RelativeTimeToDate(SmartArse& b);

// The units a relative time is counted in; the empty entry ends the list.
inline constexpr std::array<TextView, 8> kDateNames = {U"year", U"month",  U"week",   U"day",
                                                       U"hour", U"minute", U"second", U""};

}  // namespace zerelda

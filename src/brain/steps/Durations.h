// How long until a date, and the events of the days to come.
#pragma once

namespace zerelda {

class SmartArse;

void CalendarEventsHandler(SmartArse& b);
void DurationHandler(SmartArse& b);
}  // namespace zerelda

#include "core/SmartArse.h"
#include "core/Steps.h"

namespace zerelda {

// Not built yet: these steps pass every message on.
void DateOnWeekdayHandler(SmartArse&) {}
void DayOfDateHandler(SmartArse&) {}
void MonthOfDateHandler(SmartArse&) {}
void NextWeekdayHandler(SmartArse&) {}
void PastWeekdayHandler(SmartArse&) {}
void DateTodayHandler(SmartArse&) {}
void TimeNowHandler(SmartArse&) {}
void DayTodayHandler(SmartArse&) {}
void DayAfterHandler(SmartArse&) {}
void DayBeforeHandler(SmartArse&) {}
void MonthNowHandler(SmartArse&) {}
void YearNowHandler(SmartArse&) {}

}  // namespace zerelda

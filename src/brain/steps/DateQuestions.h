// Questions about dates and times: today, now, weekdays near today, and the
// day or month of a date.
#pragma once

namespace zerelda {

class SmartArse;

void DateOnWeekdayHandler(SmartArse& b);
void DayOfDateHandler(SmartArse& b);
void MonthOfDateHandler(SmartArse& b);
void NextWeekdayHandler(SmartArse& b);
void PastWeekdayHandler(SmartArse& b);
void DateTodayHandler(SmartArse& b);
void TimeNowHandler(SmartArse& b);
void DayTodayHandler(SmartArse& b);
void DayAfterHandler(SmartArse& b);
void DayBeforeHandler(SmartArse& b);
void MonthNowHandler(SmartArse& b);
void YearNowHandler(SmartArse& b);
}  // namespace zerelda

// Writing dates with the format patterns the replies use, in the regional
// settings of this installation (English names, UK order).
#pragma once

#include "text/DateTime.h"
#include "text/Text.h"

namespace zerelda {

// The order of day and month in a date written with numbers only.
enum class DateOrder { DayMonthYear, MonthDayYear };

// Everything that depends on where the user lives: the names, the AM/PM
// designators, how a short date is written and how numbers in a date are
// read back. There is one region for now, the United Kingdom.
struct RegionalSettings {
  const char32_t* const* dayNames;    // Sunday first, 7 entries
  const char32_t* const* monthNames;  // January first, 12 entries
  TextView am;
  TextView pm;
  TextView dateSeparator;
  DateOrder order;
  // A two-digit year below the pivot is in the 2000s, any other in the
  // 1900s: with 50, "49" is 2049 and "50" is 1950.
  int twoDigitYearPivot;
};

const RegionalSettings& Regional();

Text DayName(int weekday);   // 1 = Sunday
Text MonthName(int month);   // 1 = January
Text ShortMonthName(int month);

// Patterns: "dddd", "ddd", "mmmm", "mmm", "yyyy", "yy", "d", "dd", "m", "mm",
// "h", "hh", "H", "nn" (minutes), "mm" after an hour, "ss", "AMPM",
// "am/pm", "ttttt" (the regional long time), and literal text. The patterns
// of the replies are the ones that matter; see the tests.
Text FormatDate(DateTime value, TextView pattern);

// The regional short date, '18/03/2003'.
Text ShortDate(DateTime value);
// The regional long time, '3:45:10 PM'.
Text LongTime(DateTime value);
// The general date text: the short date, then the long time unless it is midnight.
Text GeneralDate(DateTime value);

}  // namespace zerelda

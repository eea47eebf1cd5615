// Reading a date typed by the user, or written by one of our own steps, back
// into a date-time value. This is the one place that says what "reads as a
// date" means; every handler that asks uses ReadDate.
//
// The text is cut into numbers, names and separators (blanks, "/", "-", ".",
// ","). Letter case does not matter, and nothing else may appear: an
// unknown word, a "?" or a second month name means the text is not a date.
//
// A date needs a day and a month; a year is optional and is this year when
// missing. With the regional settings of the United Kingdom:
//   numbers only     "25/12", "25/12/2003", "25 12 2003", "25-12-03",
//                    and year first: "2003/12/25"
//   a month name     "25 December", "25 Dec 2003", "December 25",
//                    "December 25, 2003", "2003 December 25"
// A month and a year alone ("May 2004") are not a date. A year of one or two
// digits lies in a fixed window: below the regional pivot (50) it is in the
// 2000s, from the pivot up in the 1900s; three or four digits are the year
// itself (100 to 9999). The date must exist: "31 February" is not a date.
//
// A time of day may stand before or after the date: "10:30", "10:30:15",
// "3:45:10 PM", "5pm", "5 pm", "10:30am". Without AM or PM the hour runs from
// 0 to 23, with one from 0 to 12. A time alone means that time today.
//
// A weekday name ("Friday", "Fri") is allowed beside a date and does not
// change it. A weekday alone, or a weekday with only a time, is not a date:
// which Friday is meant is for the caller to settle.
//
// These read back whatever the formats of DateFormat.h write: the short
// date "18/03/2003", the general date "18/03/2003 3:45:10 PM", the form
// "3:45:10 PM 18/03/2003" and "d/m/yyyy".
#pragma once

#include <optional>

#include "text/DateTime.h"
#include "text/Text.h"

namespace zerelda {

// The date-time the text names, or nothing. `today` supplies the year when
// it is missing and the day of a time alone.
std::optional<DateTime> ReadDate(TextView text, DateTime today);

inline bool ReadsAsDate(TextView text, DateTime today) { return ReadDate(text, today).has_value(); }

// 1 to 12 for a month name, long or short ("December", "Dec"), else 0.
int MonthOfName(TextView word);
// 1 (Sunday) to 7 for a weekday name, long or short, else 0.
int WeekdayOfName(TextView word);

}  // namespace zerelda

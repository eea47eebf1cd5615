/*
 * Formats dates and times under one fixed set of regional settings: English day and month names,
 * AM and PM, "/" as separator and day-month-year order. The named formats build on each other:
 * GeneralDate is ShortDate plus LongTime unless the time is exactly midnight. FormatDate walks a
 * pattern, trying longer tokens before shorter ones, so "dddd" is read as one token and not as
 * "dd" twice.
 */
#include "text/DateFormat.h"

#include "text/Numbers.h"

namespace zerelda {

namespace {

constexpr const char32_t* kDayNames[7] = {U"Sunday",   U"Monday", U"Tuesday", U"Wednesday",
                                          U"Thursday", U"Friday", U"Saturday"};
constexpr const char32_t* kMonthNames[12] = {U"January", U"February", U"March",     U"April",
                                             U"May",     U"June",     U"July",      U"August",
                                             U"September", U"October", U"November", U"December"};

const RegionalSettings kUnitedKingdom{kDayNames, kMonthNames, U"AM", U"PM", U"/", DateOrder::DayMonthYear, 50};

Text TwoDigits(int value) {
  Text out = IntText(value);
  if (out.size() < 2) out.insert(out.begin(), U'0');
  return out;
}

int TwelveHour(int hour) {
  // Hour 0 and hour 12 both give 12; hour 13 gives 1.
  const int h = hour % 12;
  return h == 0 ? 12 : h;
}

bool StartsWith(TextView text, std::size_t at, TextView token) {
  // The remaining length is checked first, so a token longer than the rest of the pattern never
  // matches.
  return text.size() - at >= token.size() && text.substr(at, token.size()) == token;
}

}  // namespace

// The formatters below read names and separators here, so a change to kUnitedKingdom changes their
// output.
const RegionalSettings& Regional() { return kUnitedKingdom; }

// The weekday is 1-based with Sunday as 1; a value outside 1 to 7 gives empty text.
Text DayName(int weekday) { return weekday >= 1 && weekday <= 7 ? Text(Regional().dayNames[weekday - 1]) : Text(); }
Text MonthName(int month) { return month >= 1 && month <= 12 ? Text(Regional().monthNames[month - 1]) : Text(); }
Text ShortMonthName(int month) { return Left(MonthName(month), 3); }

Text LongTime(DateTime value) {
  const RegionalSettings& r = Regional();
  return IntText(TwelveHour(value.Hour())) + U":" + TwoDigits(value.Minute()) + U":" + TwoDigits(value.Second()) +
         U" " + Text(value.Hour() < 12 ? r.am : r.pm);
}

Text ShortDate(DateTime value) {
  const RegionalSettings& r = Regional();
  const Text sep(r.dateSeparator);
  const Text day = TwoDigits(value.Day());
  const Text month = TwoDigits(value.Month());
  const Text year = IntText(value.Year());
  return r.order == DateOrder::DayMonthYear ? day + sep + month + sep + year : month + sep + day + sep + year;
}

Text GeneralDate(DateTime value) {
  Text out = ShortDate(value);
  // A SecondsOfDay of 0 is exactly midnight, and the time is then left out.
  if (value.SecondsOfDay() != 0) out += U" " + LongTime(value);
  return out;
}

Text FormatDate(DateTime value, TextView pattern) {
  const RegionalSettings& r = Regional();
  Text out;
  bool afterHour = false;  // "mm" right after an hour means minutes
  std::size_t k = 0;
  const auto take = [&](TextView token) {
    if (!StartsWith(pattern, k, token)) return false;
    k += token.size();
    return true;
  };
  while (k < pattern.size()) {
    if (take(U"ttttt")) {
      out += LongTime(value);
    } else if (take(U"dddd")) {
      out += DayName(value.Weekday());
    } else if (take(U"ddd")) {
      out += Left(DayName(value.Weekday()), 3);
    } else if (take(U"dd")) {
      out += TwoDigits(value.Day());
    } else if (take(U"d")) {
      out += IntText(value.Day());
    } else if (take(U"mmmm")) {
      out += MonthName(value.Month());
    } else if (take(U"mmm")) {
      out += ShortMonthName(value.Month());
    } else if (take(U"mm")) {
      // After "h" or "hh", "mm" means minutes; elsewhere it means the month. So "hh:mm" at 9:05
      // gives "09:05", while "dd/mm" gives the month.
      out += afterHour ? TwoDigits(value.Minute()) : TwoDigits(value.Month());
      afterHour = false;
    } else if (take(U"m")) {
      out += afterHour ? IntText(value.Minute()) : IntText(value.Month());
      afterHour = false;
    } else if (take(U"yyyy")) {
      out += IntText(value.Year());
    } else if (take(U"yy")) {
      // Year 2005 gives "05".
      out += TwoDigits(value.Year() % 100);
    } else if (take(U"hh")) {
      out += TwoDigits(TwelveHour(value.Hour()));
      afterHour = true;
    } else if (take(U"h") || take(U"H")) {
      // Both "h" and "H" use the twelve-hour clock: 15:00 gives 3.
      out += IntText(TwelveHour(value.Hour()));
      afterHour = true;
    } else if (take(U"nn")) {
      out += TwoDigits(value.Minute());
    } else if (take(U"ss")) {
      out += TwoDigits(value.Second());
    } else if (take(U"AMPM")) {
      out += value.Hour() < 12 ? r.am : r.pm;
    } else if (take(U"am/pm")) {
      // Lower-case "am/pm" ignores the regional markers and always writes lower case.
      out += value.Hour() < 12 ? U"am" : U"pm";
    } else if (take(U"/")) {
      out += r.dateSeparator;
    } else {
      // Only a colon or a space keeps the hour's effect, so "h:mm" gives minutes while "h-mm"
      // gives the month.
      if (pattern[k] != U':' && pattern[k] != U' ') afterHour = false;
      out.push_back(pattern[k++]);
    }
  }
  return out;
}

}  // namespace zerelda

/*
 * ReadDate turns text into a date-time in two passes. Tokenise cuts the text into numbers, month
 * names, weekday names, AM/PM designators and colons, and gives up on any other character or word.
 * ReadDate then walks the items. A number followed by a colon and a number, or by a designator,
 * goes to ReadTime. Other numbers are split around the one month name. DateWithMonthName or
 * DateOfNumbers then places them as day, month and year, and DateTime::FromParts refuses dates
 * that do not exist.
 */
#include "text/DateReader.h"

#include <vector>

#include "text/DateFormat.h"

namespace zerelda {

namespace {

enum class Kind { Number, Month, Weekday, Am, Pm, Colon };

struct Item {
  Kind kind;
  int value = 0;   // the number, the month or the weekday
  int digits = 0;  // of a number
  // ColonNumberAt reads this flag, so "10:30" is a time while "10 :30" or "10: 30" is not.
  bool separated = false;  // a separator stands right before it
};

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
};

bool IsSeparator(char32_t c) { return c == U' ' || c == U'/' || c == U'-' || c == U'.' || c == U','; }

// Nothing when the text holds anything but numbers, known names and
// separators.
std::optional<std::vector<Item>> Tokenise(TextView text) {
  std::vector<Item> items;
  bool separated = false;
  std::size_t k = 0;
  while (k < text.size()) {
    const char32_t c = text[k];
    if (IsSeparator(c)) {
      separated = true;
      ++k;
      continue;
    }
    Item item{Kind::Colon};
    item.separated = separated;
    separated = false;
    if (c == U':') {
      ++k;
    } else if (IsDigit(c)) {
      const std::size_t start = k;
      while (k < text.size() && IsDigit(text[k])) ++k;
      // A run of five or more digits makes the whole text no date, which also keeps the value at
      // or below 9999.
      if (k - start > 4) return std::nullopt;
      item.kind = Kind::Number;
      item.digits = static_cast<int>(k - start);
      for (std::size_t d = start; d < k; ++d) item.value = item.value * 10 + static_cast<int>(text[d] - U'0');
    } else if (IsLetter(c)) {
      const std::size_t start = k;
      while (k < text.size() && IsLetter(text[k])) ++k;
      const TextView word = text.substr(start, k - start);
      if (const int month = MonthOfName(word); month != 0) {
        item = {Kind::Month, month, 0, item.separated};
      } else if (const int weekday = WeekdayOfName(word); weekday != 0) {
        item = {Kind::Weekday, weekday, 0, item.separated};
      } else if (EqualNoCase(word, Regional().am)) {
        item.kind = Kind::Am;
      } else if (EqualNoCase(word, Regional().pm)) {
        item.kind = Kind::Pm;
      } else {
        return std::nullopt;
      }
    } else {
      return std::nullopt;
    }
    items.push_back(item);
  }
  return items;
}

bool IsNumber(const std::vector<Item>& items, std::size_t at) {
  return at < items.size() && items[at].kind == Kind::Number;
}

// A colon and a number that follow at `at` with nothing between them.
bool ColonNumberAt(const std::vector<Item>& items, std::size_t at) {
  // With three or more digits after the colon the number starts no time, and the colon is then a
  // stray that ReadDate refuses.
  return at + 1 < items.size() && items[at].kind == Kind::Colon && !items[at].separated &&
         items[at + 1].kind == Kind::Number && !items[at + 1].separated && items[at + 1].digits <= 2;
}

bool IsDesignator(const std::vector<Item>& items, std::size_t at) {
  return at < items.size() && (items[at].kind == Kind::Am || items[at].kind == Kind::Pm);
}

// Reads the time that starts at the number at `at`, moving `at` past it.
std::optional<TimeOfDay> ReadTime(const std::vector<Item>& items, std::size_t& at) {
  TimeOfDay time;
  // A number of three or four digits before a colon or designator is no hour, and ReadDate then
  // refuses the whole text.
  if (items[at].digits > 2) return std::nullopt;
  time.hour = items[at].value;
  ++at;
  if (ColonNumberAt(items, at)) {
    time.minute = items[at + 1].value;
    at += 2;
    if (ColonNumberAt(items, at)) {
      time.second = items[at + 1].value;
      at += 2;
    }
  }
  if (IsDesignator(items, at)) {
    if (time.hour > 12) return std::nullopt;
    // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15; an hour above 12 with a designator,
    // such as "13 PM", was refused above.
    time.hour = time.hour % 12 + (items[at].kind == Kind::Pm ? 12 : 0);
    ++at;
  }
  // ColonNumberAt only limits digits, so minutes and seconds of 60 to 99 reach this check.
  if (time.hour > 23 || time.minute > 59 || time.second > 59) return std::nullopt;
  return time;
}

bool StartsTime(const std::vector<Item>& items, std::size_t at) {
  // The designator may follow a blank, so "5 pm" starts a time just as "5pm" does; a bare number
  // is left to the date.
  return IsNumber(items, at) && (ColonNumberAt(items, at + 1) || IsDesignator(items, at + 1));
}

int FullYear(const Item& number) {
  if (number.digits > 2) return number.value;
  const int pivot = Regional().twoDigitYearPivot;
  // With a pivot of 50, "03" gives 2003, "75" gives 1975 and a one-digit "5" gives 2005.
  return number.value < pivot ? 2000 + number.value : 1900 + number.value;
}

bool LooksLikeYear(const Item& number) { return number.digits > 2; }
bool FitsDayOrMonth(const Item& number) { return number.digits <= 2; }

struct CalendarDate {
  int year;
  int month;
  int day;
};

// The numbers with their place around the one month name, if any.
struct DateParts {
  std::vector<Item> before;  // numbers before the month name (all of them when there is none)
  std::vector<Item> after;
  int month = 0;
  bool weekday = false;
};

// Accepted, in order: a lone day before or after the month (this year), "2003 December 25", "25
// Dec 2003" and "December 25 2003". In "May 2004" the one number is too long for a day, so nothing
// matches.
std::optional<CalendarDate> DateWithMonthName(const DateParts& p, int thisYear) {
  const auto& b = p.before;
  const auto& a = p.after;
  if (b.size() == 1 && a.empty() && FitsDayOrMonth(b[0])) return CalendarDate{thisYear, p.month, b[0].value};
  if (b.empty() && a.size() == 1 && FitsDayOrMonth(a[0])) return CalendarDate{thisYear, p.month, a[0].value};
  if (b.size() == 1 && a.size() == 1) {
    if (LooksLikeYear(b[0]) && FitsDayOrMonth(a[0])) return CalendarDate{b[0].value, p.month, a[0].value};
    // The number after the month is the year even with two digits: "25 December 12" is in 2012.
    if (FitsDayOrMonth(b[0])) return CalendarDate{FullYear(a[0]), p.month, b[0].value};
    return std::nullopt;
  }
  if (b.empty() && a.size() == 2 && FitsDayOrMonth(a[0])) return CalendarDate{FullYear(a[1]), p.month, a[0].value};
  return std::nullopt;
}

// Two numbers are day and month in regional order, in this year. With three, a first number of
// three or more digits means year, month, day; otherwise day-first "25/12/03" is 25 December 2003.
// A month above 12 is left for FromParts to refuse.
std::optional<CalendarDate> DateOfNumbers(const std::vector<Item>& n, int thisYear) {
  const bool dayFirst = Regional().order == DateOrder::DayMonthYear;
  if (n.size() == 2 && FitsDayOrMonth(n[0]) && FitsDayOrMonth(n[1])) {
    return dayFirst ? CalendarDate{thisYear, n[1].value, n[0].value} : CalendarDate{thisYear, n[0].value, n[1].value};
  }
  if (n.size() != 3) return std::nullopt;
  if (LooksLikeYear(n[0])) {
    if (!FitsDayOrMonth(n[1]) || !FitsDayOrMonth(n[2])) return std::nullopt;
    return CalendarDate{n[0].value, n[1].value, n[2].value};
  }
  if (!FitsDayOrMonth(n[0]) || !FitsDayOrMonth(n[1])) return std::nullopt;
  return dayFirst ? CalendarDate{FullYear(n[2]), n[1].value, n[0].value}
                  : CalendarDate{FullYear(n[2]), n[0].value, n[1].value};
}

}  // namespace

int MonthOfName(TextView word) {
  for (int month = 1; month <= 12; ++month) {
    if (EqualNoCase(word, MonthName(month)) || EqualNoCase(word, ShortMonthName(month))) return month;
  }
  return 0;
}

int WeekdayOfName(TextView word) {
  for (int weekday = 1; weekday <= 7; ++weekday) {
    const Text name = DayName(weekday);
    if (EqualNoCase(word, name) || EqualNoCase(word, Left(name, 3))) return weekday;
  }
  return 0;
}

std::optional<DateTime> ReadDate(TextView text, DateTime today) {
  const auto items = Tokenise(text);
  if (!items) return std::nullopt;

  std::optional<TimeOfDay> time;
  DateParts parts;
  int months = 0;
  for (std::size_t at = 0; at < items->size();) {
    const Item& item = (*items)[at];
    if (StartsTime(*items, at)) {
      // A second time, as in "10:30 11:00", makes the text no date.
      if (time) return std::nullopt;
      time = ReadTime(*items, at);
      if (!time) return std::nullopt;
      continue;
    }
    switch (item.kind) {
      case Kind::Number: (months == 0 ? parts.before : parts.after).push_back(item); break;
      case Kind::Month:
        parts.month = item.value;
        // Further month names are only counted, so the check after the loop can refuse them.
        ++months;
        break;
      case Kind::Weekday: parts.weekday = true; break;
      default: return std::nullopt;  // a stray colon or designator
    }
    ++at;
  }
  if (months > 1) return std::nullopt;

  const TimeOfDay clock = time.value_or(TimeOfDay{});
  // Empty text has no time, and a weekday beside a time is refused, so only a time alone gets
  // today's date.
  if (parts.before.empty() && parts.after.empty() && months == 0) {
    if (!time || parts.weekday) return std::nullopt;
    return DateTime::FromParts(today.Year(), today.Month(), today.Day(), clock.hour, clock.minute, clock.second);
  }
  const auto date = months == 1 ? DateWithMonthName(parts, today.Year()) : DateOfNumbers(parts.before, today.Year());
  if (!date) return std::nullopt;
  // FromParts refuses dates that do not exist, such as 31 February, and years outside 100 to 9999.
  return DateTime::FromParts(date->year, date->month, date->day, clock.hour, clock.minute, clock.second);
}

}  // namespace zerelda

/*
 * DateTime keeps one count of seconds from midnight on 30 December 1899. Each calendar field is
 * found by flooring that count to a day number, shifting it by kEpochDays and converting it to a
 * proleptic Gregorian date. FromParts checks each field and converts the other way. AddUnits moves
 * years and months on a month index with the day clamped, and smaller units as fixed seconds,
 * bounding counts before it multiplies. CountUnits counts the boundaries crossed.
 */
#include "text/DateTime.h"

#include <algorithm>

namespace zerelda {

namespace {

// Days from 1 January 1970 for a proleptic Gregorian date (H. Hinnant's
// well-known civil-from-days algorithms).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the end of a year.
  y -= m <= 2;
  // 146097 is the number of days in 400 Gregorian years; the era is floored for years below zero.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // For March, mp is 0 and the day of year is d - 1; for January, mp is 10 and (153 * 10 + 2) / 5
  // gives 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  int year;
  int month;
  int day;
};

Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// 30 December 1899, the epoch of the serial numbers, counted from 1970.
constexpr std::int64_t kEpochDays = DaysFromCivil(1899, 12, 30);

// Rounds towards minus infinity: -1 / 86400 gives -1 rather than 0, so one second before the epoch
// falls on 29 December 1899 at 23:59:59.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
  if (year < 100 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  // 31 December 1899 is one day after the epoch, so its serial is 86400.
  const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpochDays;
  return DateTime(days * 86400 + hour * 3600 + minute * 60 + second);
}

std::int64_t DateTime::DayNumber() const { return FloorDiv(seconds_, 86400); }
int DateTime::SecondsOfDay() const { return static_cast<int>(seconds_ - DayNumber() * 86400); }
int DateTime::Year() const { return CivilFromDays(DayNumber() + kEpochDays).year; }
int DateTime::Month() const { return CivilFromDays(DayNumber() + kEpochDays).month; }
int DateTime::Day() const { return CivilFromDays(DayNumber() + kEpochDays).day; }
int DateTime::Hour() const { return SecondsOfDay() / 3600; }
int DateTime::Minute() const { return SecondsOfDay() / 60 % 60; }
int DateTime::Second() const { return SecondsOfDay() % 60; }
DateTime DateTime::DatePart() const { return DateTime(DayNumber() * 86400); }

bool DateTime::InSupportedRange() const {
  static const std::int64_t first = FromParts(100, 1, 1)->Serial();
  static const std::int64_t last = FromParts(9999, 12, 31, 23, 59, 59)->Serial();
  return seconds_ >= first && seconds_ <= last;
}

// Before the epoch the remainder can be negative, hence the + 7. The + 6 puts day 0 on Saturday,
// so day 1 (31 December 1899) gives 0 and Weekday returns 1, Sunday.
int DateTime::Weekday() const {
  // 30 December 1899 was a Saturday.
  const std::int64_t w = (DayNumber() % 7 + 7 + 6) % 7;  // 0 = Sunday
  return static_cast<int>(w) + 1;
}

namespace {

// Far beyond the ten thousand years of the supported range, and small
// enough that nothing below overflows.
constexpr std::int64_t kMaxSeconds = std::int64_t{1} << 40;

std::optional<DateTime> Checked(std::int64_t serial) {
  if (serial < -kMaxSeconds || serial > kMaxSeconds) return std::nullopt;
  const DateTime value = DateTime::FromSerial(serial);
  if (!value.InSupportedRange()) return std::nullopt;
  return value;
}

std::optional<DateTime> AddMonths(DateTime value, std::int64_t count) {
  if (count < -kMaxSeconds || count > kMaxSeconds) return std::nullopt;
  // Months are counted from year 0. For 31 January 2003 plus one, this gives year 2003, month 2
  // and day 28. One month back from January 2003 floors to year 2002, month 12.
  const std::int64_t index = std::int64_t{value.Year()} * 12 + (value.Month() - 1) + count;
  const std::int64_t year = FloorDiv(index, 12);
  if (year < 100 || year > 9999) return std::nullopt;
  const int month = static_cast<int>(index - year * 12) + 1;
  const int day = std::min(value.Day(), DaysInMonth(static_cast<int>(year), month));
  return DateTime::FromParts(static_cast<int>(year), month, day, value.Hour(), value.Minute(), value.Second());
}

std::int64_t SecondsPer(DateUnit unit) {
  switch (unit) {
    case DateUnit::Week: return 7 * 86400;
    case DateUnit::Day: return 86400;
    case DateUnit::Hour: return 3600;
    case DateUnit::Minute: return 60;
    default: return 1;
  }
}

// The day number of the Sunday that starts the week of the value.
std::int64_t WeekStart(DateTime value) { return value.DayNumber() - (value.Weekday() - 1); }

}  // namespace

std::optional<DateTime> AddUnits(DateTime value, DateUnit unit, std::int64_t count) {
  if (unit == DateUnit::Year) {
    if (count < -kMaxSeconds || count > kMaxSeconds) return std::nullopt;
    // The count is bounded before the multiplication by twelve; 29 February 2004 plus one year is
    // 28 February 2005.
    return AddMonths(value, count * 12);
  }
  if (unit == DateUnit::Month) return AddMonths(value, count);
  const std::int64_t per = SecondsPer(unit);
  // Dividing the bound by the unit size keeps count * per from overflowing.
  if (count < -kMaxSeconds / per || count > kMaxSeconds / per) return std::nullopt;
  return Checked(value.Serial() + count * per);
}

std::int64_t CountUnits(DateUnit unit, DateTime from, DateTime to) {
  switch (unit) {
    // Counts year starts crossed: 31 December 2003 to 1 January 2004 gives 1.
    case DateUnit::Year: return to.Year() - from.Year();
    case DateUnit::Month:
      return (std::int64_t{to.Year()} * 12 + to.Month()) - (std::int64_t{from.Year()} * 12 + from.Month());
    // Both week starts are Sundays, so the difference is a whole number of weeks.
    case DateUnit::Week: return (WeekStart(to) - WeekStart(from)) / 7;
    case DateUnit::Day: return to.DayNumber() - from.DayNumber();
    default: {
      const std::int64_t per = SecondsPer(unit);
      // Flooring makes each hour or minute boundary count once, even before the epoch.
      return FloorDiv(to.Serial(), per) - FloorDiv(from.Serial(), per);
    }
  }
}

}  // namespace zerelda

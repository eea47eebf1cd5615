// Date-time values: a calendar date and a time of day in local time, to the
// second, for the years 100 to 9999.
#pragma once

#include <cstdint>
#include <optional>

#include "text/Text.h"

namespace zerelda {

class DateTime {
 public:
  DateTime() = default;
  // Seconds since 30 December 1899 00:00:00; negative before it.
  static DateTime FromSerial(std::int64_t seconds) { return DateTime(seconds); }
  // Nothing when a field is out of range (31 February, hour 24, year 10000).
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0);

  std::int64_t Serial() const { return seconds_; }
  int Year() const;
  int Month() const;   // 1 to 12
  int Day() const;     // 1 to 31
  int Hour() const;    // 0 to 23
  int Minute() const;
  int Second() const;
  int Weekday() const;  // 1 = Sunday ... 7 = Saturday
  int SecondsOfDay() const;
  DateTime DatePart() const;  // midnight of the same day
  std::int64_t DayNumber() const;  // whole days since 30 December 1899

  DateTime AddSeconds(std::int64_t seconds) const { return DateTime(seconds_ + seconds); }
  DateTime AddDays(std::int64_t days) const { return DateTime(seconds_ + days * 86400); }

  // 1 January 100 00:00:00 to 31 December 9999 23:59:59.
  bool InSupportedRange() const;

  friend bool operator==(DateTime a, DateTime b) { return a.seconds_ == b.seconds_; }
  friend auto operator<=>(DateTime a, DateTime b) { return a.seconds_ <=> b.seconds_; }

 private:
  explicit DateTime(std::int64_t seconds) : seconds_(seconds) {}
  std::int64_t seconds_ = 0;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Calendar arithmetic, the one way every caller adds to a date or counts
// between two.
enum class DateUnit { Year, Month, Week, Day, Hour, Minute, Second };

// Moves the value by `count` units. Months and years keep the day of the
// month, moved back to the last day of a shorter target month (31 January
// plus one month is the last day of February). Nothing when the result
// leaves the supported range.
std::optional<DateTime> AddUnits(DateTime value, DateUnit unit, std::int64_t count);

// The unit boundaries crossed going from `from` to `to`, negative when `to`
// is earlier: days count midnights, months month starts, years year starts,
// weeks the Sundays passed. `from` itself is not counted, `to` is.
std::int64_t CountUnits(DateUnit unit, DateTime from, DateTime to);

}  // namespace zerelda

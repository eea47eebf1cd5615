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

  friend bool operator==(DateTime a, DateTime b) { return a.seconds_ == b.seconds_; }
  friend auto operator<=>(DateTime a, DateTime b) { return a.seconds_ <=> b.seconds_; }

 private:
  explicit DateTime(std::int64_t seconds) : seconds_(seconds) {}
  std::int64_t seconds_ = 0;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

}  // namespace zerelda

#include "text/DateTime.h"

namespace zerelda {

namespace {

// Days from 1 January 1970 for a proleptic Gregorian date (H. Hinnant's
// well-known civil-from-days algorithms).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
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
const std::int64_t kEpochDays = DaysFromCivil(1899, 12, 30);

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

int DateTime::Weekday() const {
  // 30 December 1899 was a Saturday.
  const std::int64_t w = (DayNumber() % 7 + 7 + 6) % 7;  // 0 = Sunday
  return static_cast<int>(w) + 1;
}

}  // namespace zerelda

/*
 * Turns dates into numbers, text and day counts and back. Parse checks only the shape and leaves
 * the range to FromNumber, while Days and FromDays undo each other without any range check.
 */
#include "levels/CalendarDate.h"

#include <cstdio>

namespace firelane {
namespace {

bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

int CalendarDate::DaysInMonth(int year, int month) {
  static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && Leap(year) ? 29 : Days[month - 1];
}

std::optional<CalendarDate> CalendarDate::FromNumber(int n) {
  const CalendarDate d{n / 10000, n / 100 % 100, n % 100};
  // DaysInMonth gives 0 for a month such as 13, so even day 1 is refused there.
  if (n < 0 || d.year < MinYear || d.year > MaxYear || d.day < 1 || d.day > DaysInMonth(d.year, d.month))
    return std::nullopt;
  return d;
}

std::optional<CalendarDate> CalendarDate::Parse(std::string_view t) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  int n = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    if (i == 4 || i == 7) continue;
    if (t[i] < '0' || t[i] > '9') return std::nullopt;
    n = n * 10 + (t[i] - '0');
  }
  return FromNumber(n);
}

// Days from and to the civil calendar by whole 400-year eras, which repeat exactly.
int CalendarDate::Days() const {
  // Years start in March here, so a leap day comes last and shifts no month: January 2027 belongs
  // to 2026.
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CalendarDate CalendarDate::FromDays(int z) {
  z += 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = z - era * 146097;
  // Takes the leap days out before dividing: day 1460, the 29 February ending year 3, gives 1459 /
  // 365 = 3, not 4.
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  const int d = doy - (153 * mp + 2) / 5 + 1;
  const int m = mp + (mp < 10 ? 3 : -9);
  return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

// 1970-01-01 was a Thursday.
int CalendarDate::Weekday() const { return ((Days() % 7) + 7 + 3) % 7; }

std::string CalendarDate::ToString() const {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

}  // namespace firelane

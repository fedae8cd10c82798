#pragma once
// A day of the proleptic Gregorian calendar, without a time zone: what the puzzle of the day
// and its saved results are keyed by. Days count from 1970-01-01 so dates subtract exactly.
#include <optional>
#include <string>
#include <string_view>

namespace firelane {

struct CalendarDate {
  int year = 1970, month = 1, day = 1;

  // Years the game deals with; outside them a date is refused rather than wrapped.
  static constexpr int MinYear = 2000, MaxYear = 2199;

  // Exactly "YYYY-MM-DD" naming a real day within the years above; nothing otherwise.
  static std::optional<CalendarDate> Parse(std::string_view text);
  // From 20270131 as saves keep dates; nothing for a number that is no real day.
  static std::optional<CalendarDate> FromNumber(int yyyymmdd);
  static CalendarDate FromDays(int days);
  static int DaysInMonth(int year, int month);

  int Number() const { return year * 10000 + month * 100 + day; }
  int Days() const;  // since 1970-01-01
  int Weekday() const;  // 0 Monday .. 6 Sunday
  CalendarDate Plus(int days) const { return FromDays(Days() + days); }
  std::string ToString() const;  // "YYYY-MM-DD"
  bool operator==(const CalendarDate&) const = default;
};

}  // namespace firelane

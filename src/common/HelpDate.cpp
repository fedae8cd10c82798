/*
 * Does date and countdown arithmetic on a clock that can be replaced. SystemNow reads the instant,
 * and UtcNow and Now turn it into zone-less wall-clock times, Now adding the local offset. The
 * other functions build on those two or on yyyymmdd integers, which are converted to day counts
 * for arithmetic and back again. The clock is one process-wide state, so SetClock changes the
 * result of every later call that asks for the time.
 */
#include "common/HelpDate.h"

#include <chrono>
#include <ctime>
#include <limits>
#include <optional>

#include "common/Debug.h"
#include "common/Format.h"

namespace firelane {
namespace {

using std::chrono::days;
using std::chrono::duration;
using std::chrono::microseconds;
using std::chrono::seconds;

// Asked for a given instant because daylight saving changes the offset; one hour east of UTC gives
// 3600.
int SystemUtcOffset(Help::SystemTime at) {
  const std::time_t t = std::chrono::system_clock::to_time_t(at);
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<int>(local.tm_gmtoff);
}

// A function-local static is built on first use, so it is ready even for calls made during static
// initialisation.
Help::Clock& ClockState() {
  static Help::Clock clock;
  return clock;
}

Help::SystemTime SystemNow() {
  const auto& c = ClockState();
  return c.now ? c.now() : std::chrono::system_clock::now();
}

// Pins instead of wrapping: a time after 2038-01-19 03:14:07 stays at 2147483647.
int ClampToInt(int64_t v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// Whole seconds since 1970-01-01 00:00 of a wall-clock time, truncated toward zero.
int SecondsSinceEpoch(Help::DateTime t) {
  return ClampToInt(std::chrono::duration_cast<seconds>(t.time_since_epoch()).count());
}

// 5 March 2024 becomes 20240000 + 300 + 5 = 20240305, so these integers sort in date order.
int ToDateInt(std::chrono::local_days day) {
  const std::chrono::year_month_day ymd{day};
  return static_cast<int>(ymd.year()) * 10000 + static_cast<int>(static_cast<unsigned>(ymd.month())) * 100 +
         static_cast<int>(static_cast<unsigned>(ymd.day()));
}

// The day of a yyyymmdd integer; none for a date outside 0001-01-01 .. 9999-12-31.
std::optional<std::chrono::local_days> FromDateInt(int date) {
  const int year = date / 10000;
  // For 20240305 this is 202403 - 202400 = 3.
  const int month = date / 100 - year * 100;
  const int day = date % 100;
  if (date < 0 || year < 1 || year > 9999) return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                        std::chrono::day(static_cast<unsigned>(day))};
  // Rejects days the calendar lacks, such as 20230229 or month 13.
  if (!ymd.ok()) return std::nullopt;
  return std::chrono::local_days(ymd);
}

bool InDateRange(std::chrono::local_days day) {
  const int year = static_cast<int>(std::chrono::year_month_day(day).year());
  return year >= 1 && year <= 9999;
}

// Seconds left to the next midnight of a wall clock, truncated.
int LeftToMidnight(Help::DateTime now) {
  // floor goes to the start of the day even before 1970, where a cast would round up. Exactly at
  // midnight the result is a full 86400; in the last second of the day it is 0.
  const auto tomorrow = std::chrono::floor<days>(now) + days(1);
  return static_cast<int>(std::chrono::duration_cast<seconds>(tomorrow - now).count());
}

}  // namespace

// Replaces both members together, so one left empty drops an earlier override.
void Help::SetClock(Clock clock) { ClockState() = std::move(clock); }
void Help::ResetClock() { ClockState() = Clock{}; }

Help::DateTime Help::UtcNow() {
  const auto sinceEpoch = std::chrono::duration_cast<microseconds>(SystemNow().time_since_epoch());
  return DateTime(sinceEpoch);
}

Help::DateTime Help::Now() {
  // The instant is read once, so the offset belongs to the same moment it is added to.
  const SystemTime now = SystemNow();
  const auto& c = ClockState();
  const int offset = c.utcOffsetSeconds ? c.utcOffsetSeconds(now) : SystemUtcOffset(now);
  return DateTime(std::chrono::duration_cast<microseconds>(now.time_since_epoch()) + seconds(offset));
}

// Counts seconds on the local wall clock, so at UTC+9 it is 32400 ahead of GetUnixTimeNowUTC.
// Values from the two must not be mixed.
int Help::GetUnixTimeNow() { return SecondsSinceEpoch(Now()); }
int Help::GetUnixTimeNowUTC() { return SecondsSinceEpoch(UtcNow()); }

// Applies no zone: the result is local or UTC according to the clock the seconds were taken from.
Help::DateTime Help::GetDateTimeFromUnixTime(int time) { return DateTime(seconds(time)); }

int Help::GetRemainUnixTime(int resetTime, int lastSetTime) {
  if (resetTime <= 0) return 0;
  // lastSetTime must come from the local clock, as GetUnixTimeNow does. The sum is 64-bit so it
  // cannot overflow: 1000 + 3600 at time 4000 leaves 600.
  const int64_t left = int64_t{lastSetTime} + resetTime - GetUnixTimeNow();
  return left > 0 ? ClampToInt(left) : 0;
}

void Help::GetLeftTime(float time, int& days, int& hours, int& minutes) {
  // Truncate toward zero; out-of-range values are pinned instead of overflowing.
  const float limit = 2147483520.f;  // the largest float below 2^31
  const int t = std::isnan(time) ? 0 : static_cast<int>(std::clamp(time, -limit, limit));
  // 93784 seconds give 1 day, 2 hours and 3 minutes; the last 4 seconds are dropped.
  days = t / 86400;
  hours = (t % 86400) / 3600;
  minutes = (t % 3600) / 60;
}

float Help::GetLeftTime(DateTime startTime, DateTime endTime) {
  const DateTime now = Now();
  const float sinceStart = static_cast<float>(duration<double>(now - startTime).count());
  // Before the period starts the result is 0, the same as after it ends.
  if (sinceStart < 0) return 0;
  const float left = static_cast<float>(duration<double>(endTime - now).count());
  if (left <= 0) return 0;
  return left;
}

int Help::GetTomorrowLeftTime() { return LeftToMidnight(Now()); }
int Help::GetTomorrowLeftTimeUtc() { return LeftToMidnight(UtcNow()); }

int Help::GetTodayDateUtc() { return ToDateInt(std::chrono::floor<days>(UtcNow())); }

std::string Help::GetTodayDateTime() {
  const DateTime now = UtcNow();
  const auto day = std::chrono::floor<days>(now);
  const std::chrono::year_month_day ymd{day};
  // Flooring to whole seconds drops the microseconds, so the time shown is never ahead of the
  // clock.
  const std::chrono::hh_mm_ss<seconds> clock{std::chrono::floor<seconds>(now - day)};
  return Format("{0:0000}-{1:00}-{2:00} {3:00}:{4:00}:{5:00}", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
}

int Help::GetDateUtc(int diffDate) {
  // Moves by calendar days across month ends: -1 on 20240301 gives 20240229.
  return ToDateInt(std::chrono::floor<days>(UtcNow()) + days(diffDate));
}

int Help::GetDateDiff(int fromDate, int toDate) {
  const auto from = FromDateInt(fromDate);
  const auto to = FromDateInt(toDate);
  if (!from || !to) {
    Debug::LogError(Format("[Help::GetDateDiff] Invalid date from:{0}, to:{1}", fromDate, toDate));
    return 0;
  }
  // Negative when toDate is the earlier one; 20240228 to 20240301 is 2 because of the leap day.
  return static_cast<int>((*to - *from).count());
}

int Help::GetDateMove(int fromDate, int diffDays) {
  const auto from = FromDateInt(fromDate);
  if (!from) {
    Debug::LogError(Format("[Help::GetDateMove] Invalid date:{0}", fromDate));
    return -1;
  }
  const auto moved = *from + days(diffDays);
  // Checked before converting back, so results keep to the years FromDateInt accepts.
  if (!InDateRange(moved)) {
    Debug::LogError(Format("[Help::GetDateMove] Out of range:{0} + {1} days", fromDate, diffDays));
    return -1;
  }
  return ToDateInt(moved);
}

}  // namespace firelane

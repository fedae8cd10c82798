#pragma once
// Unix-second and yyyymmdd date arithmetic on the wall clock. "Now" and the local time zone
// come from a replaceable clock so tests can pin them.
#include <chrono>
#include <functional>
#include <string>

namespace firelane::Help {

using SystemTime = std::chrono::system_clock::time_point;
// A wall-clock date and time without a time zone.
using DateTime = std::chrono::local_time<std::chrono::microseconds>;

struct Clock {
  std::function<SystemTime()> now;
  // Local time minus UTC, in seconds, at the given instant.
  std::function<int(SystemTime)> utcOffsetSeconds;
};
// Members left empty fall back to the system clock and the system's time zone.
void SetClock(Clock clock);
void ResetClock();
DateTime Now();  // local wall clock
DateTime UtcNow();

int GetUnixTimeNow();
int GetUnixTimeNowUTC();
DateTime GetDateTimeFromUnixTime(int time);
int GetRemainUnixTime(int resetTime, int lastSetTime);
void GetLeftTime(float time, int& days, int& hours, int& minutes);
float GetLeftTime(DateTime startTime, DateTime endTime);
int GetTomorrowLeftTime();
int GetTomorrowLeftTimeUtc();
int GetTodayDateUtc();
std::string GetTodayDateTime();  // UTC, "yyyy-MM-dd HH:mm:ss"
int GetDateUtc(int diffDate);
// Invalid yyyymmdd input is logged; GetDateDiff then gives 0 and GetDateMove -1.
int GetDateDiff(int fromDate, int toDate);
int GetDateMove(int fromDate, int diffDays);

}  // namespace firelane::Help

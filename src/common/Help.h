#pragma once
// Shared helpers: weighted picks and shuffles on the engine's random numbers, Unix-second
// and yyyymmdd date arithmetic, a table of points on a circle, and colour to hex text.
// "Now" and the local time zone come from a replaceable clock so tests can pin them.
#include <chrono>
#include <cstddef>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <utility>

#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace engine {
class Animator;
class Texture;
}  // namespace engine

namespace firelane {

class Help {
 public:
  using SystemTime = std::chrono::system_clock::time_point;
  // A wall-clock date and time without a time zone.
  using DateTime = std::chrono::local_time<std::chrono::microseconds>;

  struct Clock {
    std::function<SystemTime()> now;
    // Local time minus UTC, in seconds, at the given instant.
    std::function<int(SystemTime)> utcOffsetSeconds;
  };
  // Members left empty fall back to the system clock and the system's time zone.
  static void SetClock(Clock clock);
  static void ResetClock();
  static DateTime Now();     // local wall clock
  static DateTime UtcNow();

  // Weighted random index; -1 for no weights or all zero.
  static int GetRandomProbIndex(std::span<const int> probArray);
  template <class Container>
  static void ShuffleArray(Container& array) {
    const int n = static_cast<int>(std::size(array));
    for (int i = 0; i < n; ++i) {
      const int j = engine::Random::Range(i, n);
      using std::swap;
      swap(array[static_cast<size_t>(i)], array[static_cast<size_t>(j)]);
    }
  }

  static int GetUnixTimeNow();
  static int GetUnixTimeNowUTC();
  static DateTime GetDateTimeFromUnixTime(int time);
  static int GetRemainUnixTime(int resetTime, int lastSetTime);
  static void GetLeftTime(float time, int& days, int& hours, int& minutes);
  static float GetLeftTime(DateTime startTime, DateTime endTime);
  static int GetTomorrowLeftTime();
  static int GetTomorrowLeftTimeUtc();
  static int GetTodayDateUtc();
  static std::string GetTodayDateTime();  // UTC, "yyyy-MM-dd HH:mm:ss"
  static int GetDateUtc(int diffDate);
  // Invalid yyyymmdd input is logged; GetDateDiff then gives 0 and GetDateMove -1.
  static int GetDateDiff(int fromDate, int toDate);
  static int GetDateMove(int fromDate, int diffDays);

  // Entry angle / 5 of the 73-entry table: (sin, cos, tag) of 5-degree steps.
  static engine::Vec3 GetSpherePosPer5Angle(int angle);
  static std::string GetColorTo16BitString(engine::Color color);

  // True while the current state has not finished one run (normalised time below 1);
  // playingTime is not used. The second form also needs the current state to be stateName.
  static bool IsAnimatorPlaying(const engine::Animator* animator, float playingTime);
  static bool IsAnimatorPlaying(const engine::Animator* animator, float playingTime, const std::string& stateName);

  // Nothing when the file does not exist (and no texture is made); otherwise a texture holding
  // the decoded image at its own size, or nothing with an error line when it is not an image.
  static std::shared_ptr<engine::Texture> LoadPNG(const std::string& filePath);
};

}  // namespace firelane

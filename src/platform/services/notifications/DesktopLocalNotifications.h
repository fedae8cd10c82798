#pragma once
// The desktop keeps the schedule as a JSON file in the player's data folder, where
// `firelane --notifications` reads it back; nothing pops up on the desktop.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/notifications/LocalNotifications.h"

namespace engine {

class DesktopLocalNotifications : public LocalNotifications {
 public:
  static constexpr const char* FileName = "notifications.json";
  // Seconds since the Unix epoch; tests pass their own.
  using Clock = std::function<int64_t()>;
  static int64_t SystemNow();

  explicit DesktopLocalNotifications(std::filesystem::path dataFolder, Clock now = &SystemNow);

  void CancelAll() override;
  int Schedule(const LocalNotification& notification) override;

  struct Entry {
    int id = 0;
    int64_t fireAt = 0;  // seconds since the Unix epoch
    LocalNotification notification;  // delaySeconds as scheduled
  };
  // What the file holds now, soonest first. A damaged file reads as empty (and is logged).
  std::vector<Entry> Scheduled() const;

  // The schedule in the data folder as text, one line per notification.
  static std::string Describe(const std::filesystem::path& dataFolder, int64_t now = SystemNow());

 private:
  bool Write(const std::vector<Entry>& entries) const;
  std::filesystem::path file() const { return m_folder / FileName; }

  std::filesystem::path m_folder;
  Clock m_now;
};

}  // namespace engine

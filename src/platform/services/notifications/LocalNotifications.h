#pragma once
// Local notifications: the application schedules reminders the system shows later, with the
// application's icon, even when the game is not running.
#include <string>

#include "platform/core/Math.h"

namespace engine {

struct LocalNotification {
  double delaySeconds = 0;  // from the moment it is scheduled
  std::string title;
  std::string message;
  Color accent;       // tint of the small icon and the title
  int smallIcon = 0;  // index into the application's small icons; 0 is the first
  bool silent = false;
  bool operator==(const LocalNotification&) const = default;
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  // Cancels every notification this application has scheduled.
  virtual void CancelAll() = 0;
  // Returns the new notification's id (positive), or -1 when it could not be scheduled.
  virtual int Schedule(const LocalNotification& notification) = 0;

  // The service the game uses; null until the application (or a test) installs one.
  static LocalNotifications* current();
  static void SetCurrent(LocalNotifications* service);
};

}  // namespace engine

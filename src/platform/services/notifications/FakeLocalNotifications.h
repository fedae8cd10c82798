#pragma once
// The notification service's test double: keeps what is scheduled in memory.
#include <vector>

#include "platform/services/notifications/LocalNotifications.h"

namespace engine {

class FakeLocalNotifications : public LocalNotifications {
 public:
  void CancelAll() override {
    scheduled.clear();
    ++cancelAllCount;
  }
  int Schedule(const LocalNotification& n) override {
    scheduled.push_back(n);
    return ++lastId;
  }
  std::vector<LocalNotification> scheduled;
  int cancelAllCount = 0;
  int lastId = 0;
};

}  // namespace engine

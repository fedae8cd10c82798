// Arbitrary bytes as the reminder schedule in the data folder: the reader keeps only entries
// whose numbers are in range (or nothing), describing them stays defined, and a new reminder
// can always be scheduled over what was there.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/services/notifications/DesktopLocalNotifications.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::QuietLogs();
  const auto folder = fuzzsupport::ScratchDir() / "notifications";
  fuzzsupport::WriteFile(folder / DesktopLocalNotifications::FileName,
                         std::string_view(reinterpret_cast<const char*>(data), size));
  DesktopLocalNotifications service(folder, [] { return int64_t{1'800'000'000}; });
  const auto entries = service.Scheduled();
  for (const auto& e : entries) {
    FUZZ_CHECK(e.id >= 1);
    FUZZ_CHECK(e.fireAt >= 0);
    FUZZ_CHECK(e.notification.smallIcon >= 0);
  }
  (void)DesktopLocalNotifications::Describe(folder, 1'800'000'000);
  LocalNotification n;
  n.delaySeconds = 60;
  n.title = "t";
  const int id = service.Schedule(n);
  FUZZ_CHECK(id >= 1);
  FUZZ_CHECK(service.Scheduled().size() == entries.size() + 1);
  return 0;
}

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "platform/services/notifications/DesktopLocalNotifications.h"
#include "platform/services/vibration/DesktopVibration.h"

namespace {

namespace fs = std::filesystem;
using engine::DesktopLocalNotifications;
using engine::LocalNotification;

class DesktopNotifications : public ::testing::Test {
 protected:
  DesktopNotifications() {
    engine::Log::SetConsoleEnabled(false);
    folder = fs::temp_directory_path() /
             ("firelane-notify-" + std::to_string(getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name()) / "data";
    fs::remove_all(folder.parent_path());
  }
  ~DesktopNotifications() override {
    fs::remove_all(folder.parent_path());
    engine::Log::SetConsoleEnabled(true);
  }
  static LocalNotification Reminder(const std::string& title, double delay) {
    LocalNotification n;
    n.delaySeconds = delay;
    n.title = title;
    n.message = " ";
    n.accent = {0, 0.6f, 1, 1};
    n.smallIcon = 0;
    n.silent = false;
    return n;
  }
  fs::path folder;
  int64_t now = 1'800'000'000;
  DesktopLocalNotifications::Clock clock() {
    return [this] { return now; };
  }
};

TEST_F(DesktopNotifications, ScheduleIsKeptInTheDataFolderAndReadBack) {
  DesktopLocalNotifications service(folder, clock());
  const LocalNotification sent = Reminder("Come back!", 86400);
  EXPECT_EQ(service.Schedule(sent), 1);
  EXPECT_TRUE(fs::exists(folder / DesktopLocalNotifications::FileName));

  const auto read = DesktopLocalNotifications(folder, clock()).Scheduled();
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].id, 1);
  EXPECT_EQ(read[0].fireAt, now + 86400);
  EXPECT_EQ(read[0].notification, sent);
  EXPECT_EQ(DesktopLocalNotifications::Describe(folder, now + 60),
            "#1 in 23h 59m 00s, at 2027-01-16 08:00:00 UTC: \"Come back!\" \" \" accent (0.00, 0.60, 1.00, 1.00) "
            "icon 0 with sound\n");
}

TEST_F(DesktopNotifications, CancelAllThenScheduleLeavesOneReminderFromTheLastEntry) {
  DesktopLocalNotifications service(folder, clock());
  service.CancelAll();
  service.Schedule(Reminder("126", 86400));
  now += 3600;
  service.CancelAll();
  service.Schedule(Reminder("127", 86460));
  const auto read = service.Scheduled();
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].notification.title, "127");
  EXPECT_EQ(read[0].fireAt, now + 86460);
  service.CancelAll();
  EXPECT_TRUE(service.Scheduled().empty());
  EXPECT_EQ(DesktopLocalNotifications::Describe(folder, now), "No notifications scheduled.\n");
}

TEST_F(DesktopNotifications, ListsSoonestFirstAndMarksDueOnes) {
  DesktopLocalNotifications service(folder, clock());
  service.Schedule(Reminder("later", 100));
  auto silent = Reminder("sooner", 10);
  silent.silent = true;
  service.Schedule(silent);
  const std::string text = DesktopLocalNotifications::Describe(folder, now + 50);
  EXPECT_EQ(text.find("#2 due"), 0u) << text;
  EXPECT_NE(text.find("silent\n#1 in 0h 00m 50s"), std::string::npos) << text;
}

TEST_F(DesktopNotifications, DamagedFileReadsAsEmptyAndIsReplacedOnTheNextSchedule) {
  testsupport::LogCapture log;
  fs::create_directories(folder);
  std::ofstream(folder / DesktopLocalNotifications::FileName) << "[{\"id\": \"x\"";
  DesktopLocalNotifications service(folder, clock());
  EXPECT_TRUE(service.Scheduled().empty());
  EXPECT_TRUE(log.Contains("[Notifications] ignoring a damaged schedule"));
  EXPECT_EQ(service.Schedule(Reminder("fresh", 5)), 1);
  EXPECT_EQ(service.Scheduled().size(), 1u);
  EXPECT_EQ(DesktopLocalNotifications::Describe(folder / "missing"), "No notifications scheduled.\n");
}

TEST(DesktopVibrationTest, WithoutAControllerTheBuzzIsALogLine) {
  testsupport::LogCapture log;
  engine::Log::SetConsoleEnabled(false);
  engine::DesktopVibration vibration(250);
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_NumJoysticks() > 0) GTEST_SKIP() << "a controller is connected";
  vibration.Vibrate();
  engine::Log::SetConsoleEnabled(true);
  EXPECT_EQ(log.Count("[Vibration] buzz (250 ms, no controller to rumble)"), 1);
}

}  // namespace

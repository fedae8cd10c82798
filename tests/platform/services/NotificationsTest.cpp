/*
 * Exercises the notification schedule, which is kept as a JSON file in a data folder, and the log
 * line that replaces a rumble when no controller is present. The service gets its time from a
 * clock the fixture controls, so firing times and the text of Describe can be compared exactly.
 * Several tests put something unusable where the schedule belongs and expect an empty schedule.
 * Most checks go through Schedule, Scheduled and CancelAll, with Describe reading the folder by
 * itself.
 */
#include <SDL.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <limits>
#include <fstream>

#include "TempDir.h"
#include "TestSupport.h"
#include "platform/services/notifications/DesktopLocalNotifications.h"
#include "platform/services/vibration/DesktopVibration.h"

namespace {

namespace fs = std::filesystem;
using engine::DesktopLocalNotifications;
using engine::LocalNotification;

// Console output is switched off during these tests; LogCapture still receives the messages.
class DesktopNotifications : public ::testing::Test {
 protected:
  DesktopNotifications() {
    engine::Log::SetConsoleEnabled(false);
  }
  ~DesktopNotifications() override {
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
  testsupport::TempDir tmp{"notify"};
  fs::path folder = tmp / "data";
  int64_t now = 1'800'000'000;
  // Reads now at each call, so a test moves time by changing the field. The lambda holds this, so
  // a service using it must not outlive the fixture.
  DesktopLocalNotifications::Clock clock() {
    return [this] { return now; };
  }
};

TEST_F(DesktopNotifications, ScheduleIsKeptInTheDataFolderAndReadBack) {
  DesktopLocalNotifications service(folder, clock());
  const LocalNotification sent = Reminder("Come back!", 86400);
  EXPECT_EQ(service.Schedule(sent), 1);
  EXPECT_TRUE(fs::exists(folder / DesktopLocalNotifications::FileName));

  // A second service on the same folder has nothing in memory, so what it returns must have come
  // from the file.
  const auto read = DesktopLocalNotifications(folder, clock()).Scheduled();
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].id, 1);
  EXPECT_EQ(read[0].fireAt, now + 86400);
  EXPECT_EQ(read[0].notification, sent);
  // Asked 60 seconds after scheduling, 86400 - 60 = 86340 seconds remain, which is 23h 59m 00s.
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
  // Counted from the moved clock: 3600 + 86460 = 90060 seconds after the test began. Without the
  // CancelAll before it, the reminder "126" would still be listed.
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
  // At 50 seconds the reminder set for 10 is due and the one set for 100 has 50 left. Ids follow
  // the order of scheduling, so the sooner one is #2 although it is listed first.
  const std::string text = DesktopLocalNotifications::Describe(folder, now + 50);
  EXPECT_EQ(text.find("#2 due"), 0u) << text;
  EXPECT_NE(text.find("silent\n#1 in 0h 00m 50s"), std::string::npos) << text;
}

TEST_F(DesktopNotifications, DamagedFileReadsAsEmptyAndIsReplacedOnTheNextSchedule) {
  testsupport::LogCapture log;
  fs::create_directories(folder);
  // Cut off in the middle and with a string for the id, so it is neither complete JSON nor a valid
  // entry.
  std::ofstream(folder / DesktopLocalNotifications::FileName) << "[{\"id\": \"x\"";
  DesktopLocalNotifications service(folder, clock());
  EXPECT_TRUE(service.Scheduled().empty());
  EXPECT_TRUE(log.Contains("[Notifications] ignoring a damaged schedule"));
  // Nothing from the damaged file is kept, so numbering starts at 1 again.
  EXPECT_EQ(service.Schedule(Reminder("fresh", 5)), 1);
  EXPECT_EQ(service.Scheduled().size(), 1u);
  EXPECT_EQ(DesktopLocalNotifications::Describe(folder / "missing"), "No notifications scheduled.\n");
}

TEST(DesktopVibrationTest, WithoutAControllerTheBuzzIsALogLine) {
  testsupport::LogCapture log;
  engine::Log::SetConsoleEnabled(false);
  engine::DesktopVibration vibration(250);
  // SDL_WasInit is asked first because the joystick count means something only once the subsystem
  // is running. With a device connected the log line is not expected, so the test is skipped.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_NumJoysticks() > 0) GTEST_SKIP() << "a controller is connected";
  vibration.Vibrate();
  engine::Log::SetConsoleEnabled(true);
  EXPECT_EQ(log.Count("[Vibration] buzz (250 ms, no controller to rumble)"), 1);
}

}  // namespace

namespace {

// The schedule is outside input: out-of-range numbers were converted to integers (undefined
// behaviour) or overflowed the next id. Each file reads as empty with one logged error.
TEST_F(DesktopNotifications, OutOfRangeNumbersMakeTheScheduleDamagedNotUndefined) {
  // Apart from the last, each entry has one bad value: times outside the usable range, the largest
  // 32-bit id, which leaves no next id, an id of 0 when ids begin at 1, numbers too large for
  // their field, and a title that is not a string. The last is a list whose element is not an
  // object.
  const char* files[] = {
      R"([{"id": 1, "fireAt": 1e300}])",
      R"([{"id": 1, "fireAt": -9223372036854775808}])",
      R"([{"id": 1, "fireAt": 18446744073709551615}])",
      R"([{"id": 2147483647, "fireAt": 1800000000}])",
      R"([{"id": 1e300, "fireAt": 1800000000}])",
      R"([{"id": 0, "fireAt": 1800000000}])",
      R"([{"id": 1, "fireAt": 1800000000, "delaySeconds": 1e300}])",
      R"([{"id": 1, "fireAt": 1800000000, "smallIcon": 1e300}])",
      R"([{"id": 1, "fireAt": 1800000000, "accent": [1e300, 0, 0, 1]}])",
      R"([{"id": 1, "fireAt": 1800000000, "title": 5}])",
      R"([7])",
  };
  for (const char* text : files) {
    // Made anew for each file so that the count below covers this one alone. It is checked before
    // Describe, which has to read the damaged file too.
    testsupport::LogCapture log;
    fs::create_directories(folder);
    // Opening truncates, so this also replaces the schedule that the previous round wrote at its
    // end.
    std::ofstream(folder / DesktopLocalNotifications::FileName) << text;
    DesktopLocalNotifications service(folder, clock());
    EXPECT_TRUE(service.Scheduled().empty()) << text;
    EXPECT_EQ(log.Count("[Notifications] ignoring a damaged schedule"), 1) << text;
    EXPECT_EQ(DesktopLocalNotifications::Describe(folder), "No notifications scheduled.\n") << text;
    EXPECT_EQ(service.Schedule(Reminder("fresh", 5)), 1) << text;
  }
}

TEST_F(DesktopNotifications, DelaysBeyondAnyReminderAreRefused) {
  DesktopLocalNotifications service(folder, clock());
  // NaN needs its own case: it compares false with any limit, so a plain "greater than" check
  // would let it through.
  for (double delay : {1e300, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(service.Schedule(Reminder("never", delay)), -1) << delay;
  EXPECT_TRUE(service.Scheduled().empty());
  // The refused reminders used up no id.
  EXPECT_EQ(service.Schedule(Reminder("soon", 60)), 1);
}

// The temporary name was fixed and opened with O_TRUNC: a link planted there made the game
// overwrite the file it pointed at. A FIFO in place of the schedule was waited on forever.
TEST_F(DesktopNotifications, PlantedLinksAndFifosAreNeitherFollowedNorWaitedOn) {
  fs::create_directories(folder);
  const fs::path victim = folder / "victim.txt";
  std::ofstream(victim) << "keep";
  // The link sits at the schedule's name plus ".tmp" and points at the victim file. Writing
  // through it would replace "keep", which is read back below.
  fs::create_symlink(victim, folder / (std::string(DesktopLocalNotifications::FileName) + ".tmp"));
  DesktopLocalNotifications service(folder, clock());
  EXPECT_EQ(service.Schedule(Reminder("a", 60)), 1);
  std::ifstream in(victim);
  std::string kept;
  in >> kept;
  EXPECT_EQ(kept, "keep");

  testsupport::LogCapture log;
  // mkfifo fails if the name exists, so the schedule just written is removed first. The same
  // service must then report nothing, which shows that it looks at the file again instead of
  // answering from memory.
  fs::remove(folder / DesktopLocalNotifications::FileName);
  ASSERT_EQ(::mkfifo((folder / DesktopLocalNotifications::FileName).c_str(), 0600), 0);
  EXPECT_TRUE(service.Scheduled().empty());
  EXPECT_TRUE(log.Contains("not a regular file"));
}

}  // namespace

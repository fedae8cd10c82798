/*
 * Keeps the notification schedule in a JSON file, with no copy held in memory between calls.
 * Schedule loads the entries through Scheduled, picks an id, turns the delay into an absolute time
 * with the clock and hands the longer list to Write; CancelAll hands it an empty one. Entries
 * leave through ToJson and come back through FromJson, so the two must agree on keys and shapes.
 * The range checks throw, and Scheduled catches, so one bad entry discards the whole list.
 */
#include "platform/services/notifications/DesktopLocalNotifications.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Registered.h"
#include "platform/storage/SafeFile.h"

namespace engine {
namespace {
engine::Registered<LocalNotifications> g_current;

// Each inner pair starts with a string, so the outer list becomes a JSON object; the four accent
// numbers do not, so they become an array, in the r, g, b, a order FromJson expects.
nlohmann::json ToJson(const DesktopLocalNotifications::Entry& e) {
  const auto& n = e.notification;
  return {{"id", e.id},           {"fireAt", e.fireAt},        {"delaySeconds", n.delaySeconds},
          {"title", n.title},     {"message", n.message},      {"accent", {n.accent.r, n.accent.g, n.accent.b, n.accent.a}},
          {"smallIcon", n.smallIcon}, {"silent", n.silent}};
}

// The file is outside input: every number is checked against its range before it is
// converted, since converting an out-of-range double to an integer or a float is undefined.
constexpr int64_t kMaxId = 1'000'000'000;             // ids count up from the largest
// Also keeps the year at four digits, which Utc's fixed buffer relies on.
constexpr int64_t kMaxFireAt = 253'402'300'799;       // 9999-12-31 23:59:59 UTC
// Ten years of 366 days, 316,224,000 seconds.
constexpr double kMaxDelaySeconds = 10.0 * 366 * 86400;
constexpr int kMaxIcon = 1000;
constexpr size_t kMaxEntries = 1000;
constexpr size_t kMaxFileBytes = 1 << 20;

// Accepts whole numbers stored as such: 5 passes, while 5.0 is a floating-point value in the JSON
// library and throws. A missing key throws too, from at().
int64_t IntIn(const nlohmann::json& j, const char* key, int64_t lo, int64_t hi) {
  const auto& v = j.at(key);
  // hi >= lo >= 0 here, so an unsigned value in range also fits an int64_t.
  if (v.is_number_unsigned() && v.get<uint64_t>() <= static_cast<uint64_t>(hi) &&
      v.get<uint64_t>() >= static_cast<uint64_t>(lo))
    return static_cast<int64_t>(v.get<uint64_t>());
  // is_number_integer() is also true for unsigned values. They are excluded here because one above
  // the int64_t range would wrap to a negative number when read as signed.
  if (v.is_number_integer() && !v.is_number_unsigned() && v.get<int64_t>() >= lo && v.get<int64_t>() <= hi)
    return v.get<int64_t>();
  throw std::runtime_error(std::string(key) + " is not a whole number from " + std::to_string(lo) + " to " +
                           std::to_string(hi));
}

double NumberIn(const nlohmann::json& v, const char* key, double lo, double hi) {
  if (v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= lo && v.get<double>() <= hi)
    return v.get<double>();
  throw std::runtime_error(std::string(key) + " is not a number from " + std::to_string(lo) + " to " +
                           std::to_string(hi));
}

// The id and fireAt are required; any other field that is absent keeps its default. A title,
// message or silent of the wrong type makes value() throw, which the caller handles like a failed
// range check.
DesktopLocalNotifications::Entry FromJson(const nlohmann::json& j) {
  if (!j.is_object()) throw std::runtime_error("an entry is not an object");
  DesktopLocalNotifications::Entry e;
  e.id = static_cast<int>(IntIn(j, "id", 1, kMaxId));
  e.fireAt = IntIn(j, "fireAt", 0, kMaxFireAt);
  auto& n = e.notification;
  if (j.contains("delaySeconds")) n.delaySeconds = NumberIn(j["delaySeconds"], "delaySeconds", 0, kMaxDelaySeconds);
  n.title = j.value("title", "");
  n.message = j.value("message", "");
  if (j.contains("accent")) {
    const auto& c = j["accent"];
    if (!c.is_array() || c.size() != 4) throw std::runtime_error("accent is not four numbers");
    n.accent = {float(NumberIn(c[0], "accent", 0, 1)), float(NumberIn(c[1], "accent", 0, 1)),
                float(NumberIn(c[2], "accent", 0, 1)), float(NumberIn(c[3], "accent", 0, 1))};
  }
  if (j.contains("smallIcon")) n.smallIcon = static_cast<int>(IntIn(j, "smallIcon", 0, kMaxIcon));
  n.silent = j.value("silent", false);
  return e;
}

std::string Utc(int64_t t) {
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  gmtime_r(&tt, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &tm);
  return buf;
}
}  // namespace

LocalNotifications* LocalNotifications::current() { return g_current; }
void LocalNotifications::SetCurrent(LocalNotifications* service) { g_current = service; }

int64_t DesktopLocalNotifications::SystemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

DesktopLocalNotifications::DesktopLocalNotifications(std::filesystem::path dataFolder, Clock now)
    : m_folder(std::move(dataFolder)), m_now(std::move(now)) {}

std::vector<DesktopLocalNotifications::Entry> DesktopLocalNotifications::Scheduled() const {
  std::vector<Entry> out;
  const SafeFile::ReadResult read = SafeFile::ReadRegular(file(), kMaxFileBytes);
  // No file yet is the normal first-run state, so it gives an empty schedule without a log line.
  if (read.absent) return out;
  try {
    if (!read.ok()) throw std::runtime_error(read.error);
    // With exceptions turned off, a syntax error comes back as a discarded value, tested on the
    // next line.
    auto json = nlohmann::json::parse(read.bytes.begin(), read.bytes.end(), nullptr, false);
    if (json.is_discarded() || !json.is_array()) throw std::runtime_error("not a list");
    if (json.size() > kMaxEntries) throw std::runtime_error("more than " + std::to_string(kMaxEntries) + " entries");
    for (const auto& item : json) out.push_back(FromJson(item));
  } catch (const std::exception& e) {
    Log::Write(LogLevel::Error, std::string("[Notifications] ignoring a damaged schedule: ") + e.what());
    // Entries before the bad one were already added; dropping them keeps the result all or
    // nothing.
    out.clear();
  }
  // Stable, so entries due at the same second stay in the order they had in the file.
  std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.fireAt < b.fireAt; });
  return out;
}

bool DesktopLocalNotifications::Write(const std::vector<Entry>& entries) const {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& e : entries) list.push_back(ToJson(e));
  std::error_code ec;
  // The error code is not examined: if the folder could not be made, the write below fails and
  // reports it.
  std::filesystem::create_directories(m_folder, ec);
  // A fresh temporary file renamed over the old one: a crash never leaves half a schedule, and
  // a link planted at the temporary name is never written through.
  const std::string text = list.dump(2) + "\n";
  if (std::string err = SafeFile::ReplaceAtomically(file(), std::vector<uint8_t>(text.begin(), text.end()), 0644);
      !err.empty()) {
    Log::Write(LogLevel::Error, "[Notifications] cannot write " + file().string() + ": " + err);
    return false;
  }
  return true;
}

// Leaves a file holding an empty list instead of deleting it, so ids start again from 1
// afterwards.
void DesktopLocalNotifications::CancelAll() { Write({}); }

int DesktopLocalNotifications::Schedule(const LocalNotification& notification) {
  auto entries = Scheduled();
  Entry e;
  // One above the largest id in use: 1 and 4 give 5, and an empty schedule gives 1, since a new
  // Entry starts at 0.
  for (const auto& old : entries) e.id = std::max(e.id, old.id);
  ++e.id;
  // Must come before the rounding below, as llround has no defined result for NaN or infinity.
  // Nothing has been written yet, so a refusal leaves the file as it was.
  if (!std::isfinite(notification.delaySeconds) || notification.delaySeconds > kMaxDelaySeconds) {
    Log::Write(LogLevel::Error, "[Notifications] refusing a delay of " + std::to_string(notification.delaySeconds) +
                                    " s (at most " + std::to_string(kMaxDelaySeconds) + ")");
    return -1;
  }
  if (e.id > kMaxId) {
    Log::Write(LogLevel::Error, "[Notifications] no id left to schedule with");
    return -1;
  }
  // Rounds to the nearest second, halves upwards: a delay of 2.5 at time 1000 fires at 1003.
  e.fireAt = m_now() + static_cast<int64_t>(std::llround(std::max(0.0, notification.delaySeconds)));
  e.notification = notification;
  entries.push_back(e);
  // The id is handed out only once the entry is on disk.
  return Write(entries) ? e.id : -1;
}

std::string DesktopLocalNotifications::Describe(const std::filesystem::path& dataFolder, int64_t now) {
  // The default clock given to this temporary is never consulted, because reading does not use it;
  // the time left comes from the now parameter.
  const auto entries = DesktopLocalNotifications(dataFolder).Scheduled();
  if (entries.empty()) return "No notifications scheduled.\n";
  std::string out;
  for (const auto& e : entries) {
    const auto& n = e.notification;
    const int64_t left = e.fireAt - now;
    char when[48];
    // Whole hours are not split into days. With 3725 seconds left: 3725 / 3600 is 1, 62 % 60 is 2
    // and 3725 % 60 is 5, giving "in 1h 02m 05s".
    if (left <= 0)
      std::snprintf(when, sizeof when, "due");
    else
      std::snprintf(when, sizeof when, "in %lldh %02lldm %02llds", static_cast<long long>(left / 3600),
                    static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
    char colour[64];
    std::snprintf(colour, sizeof colour, "(%.2f, %.2f, %.2f, %.2f)", n.accent.r, n.accent.g, n.accent.b, n.accent.a);
    out += "#" + std::to_string(e.id) + " " + when + ", at " + Utc(e.fireAt) + ": \"" + n.title + "\" \"" + n.message +
           "\" accent " + colour + " icon " + std::to_string(n.smallIcon) + (n.silent ? " silent" : " with sound") + "\n";
  }
  return out;
}

}  // namespace engine

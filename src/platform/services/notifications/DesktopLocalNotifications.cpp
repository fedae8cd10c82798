#include "platform/services/notifications/DesktopLocalNotifications.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace engine {
namespace {
LocalNotifications* g_current = nullptr;

nlohmann::json ToJson(const DesktopLocalNotifications::Entry& e) {
  const auto& n = e.notification;
  return {{"id", e.id},           {"fireAt", e.fireAt},        {"delaySeconds", n.delaySeconds},
          {"title", n.title},     {"message", n.message},      {"accent", {n.accent.r, n.accent.g, n.accent.b, n.accent.a}},
          {"smallIcon", n.smallIcon}, {"silent", n.silent}};
}

DesktopLocalNotifications::Entry FromJson(const nlohmann::json& j) {
  DesktopLocalNotifications::Entry e;
  e.id = j.at("id").get<int>();
  e.fireAt = j.at("fireAt").get<int64_t>();
  auto& n = e.notification;
  n.delaySeconds = j.value("delaySeconds", 0.0);
  n.title = j.value("title", "");
  n.message = j.value("message", "");
  const auto c = j.value("accent", std::vector<float>{1, 1, 1, 1});
  if (c.size() == 4) n.accent = {c[0], c[1], c[2], c[3]};
  n.smallIcon = j.value("smallIcon", 0);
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
  std::ifstream in(file());
  if (!in) return out;
  auto json = nlohmann::json::parse(in, nullptr, false);
  try {
    if (json.is_discarded() || !json.is_array()) throw std::runtime_error("not a list");
    for (const auto& item : json) out.push_back(FromJson(item));
  } catch (const std::exception& e) {
    Log::Write(LogLevel::Error, std::string("[Notifications] ignoring a damaged schedule: ") + e.what());
    out.clear();
  }
  std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.fireAt < b.fireAt; });
  return out;
}

bool DesktopLocalNotifications::Write(const std::vector<Entry>& entries) const {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& e : entries) list.push_back(ToJson(e));
  std::error_code ec;
  std::filesystem::create_directories(m_folder, ec);
  // Written beside and renamed over the old file, so a crash never leaves half a schedule.
  const auto temp = m_folder / (std::string(FileName) + ".tmp");
  {
    std::ofstream out(temp, std::ios::trunc);
    out << list.dump(2) << '\n';
    out.flush();
    if (!out) {
      Log::Write(LogLevel::Error, "[Notifications] cannot write " + temp.string());
      return false;
    }
  }
  std::filesystem::rename(temp, file(), ec);
  if (ec) {
    Log::Write(LogLevel::Error, "[Notifications] cannot replace " + file().string() + ": " + ec.message());
    return false;
  }
  return true;
}

void DesktopLocalNotifications::CancelAll() { Write({}); }

int DesktopLocalNotifications::Schedule(const LocalNotification& notification) {
  auto entries = Scheduled();
  Entry e;
  for (const auto& old : entries) e.id = std::max(e.id, old.id);
  ++e.id;
  e.fireAt = m_now() + static_cast<int64_t>(std::llround(std::max(0.0, notification.delaySeconds)));
  e.notification = notification;
  entries.push_back(e);
  return Write(entries) ? e.id : -1;
}

std::string DesktopLocalNotifications::Describe(const std::filesystem::path& dataFolder, int64_t now) {
  const auto entries = DesktopLocalNotifications(dataFolder).Scheduled();
  if (entries.empty()) return "No notifications scheduled.\n";
  std::string out;
  for (const auto& e : entries) {
    const auto& n = e.notification;
    const int64_t left = e.fireAt - now;
    char when[48];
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

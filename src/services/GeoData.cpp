/*
 * Finds the device's country with one HTTP request made when the component starts. A coroutine
 * settles the address, sends the request, waits across frames until it is done and searches the
 * pairs from ScanReply() for the country entry. m_isEnabled turns true only when that entry is
 * found; until then countryCode() gives its default.
 */
#include "services/GeoData.h"

#include <algorithm>
#include <cctype>

#include "common/Debug.h"
#include "platform/core/JsonFields.h"
#include "platform/services/ConfigFile.h"

namespace firelane {
namespace {

std::string TrimUpper(const std::string& s) {
  // The casts matter: std::isspace is undefined for a negative char, which a UTF-8 byte can be.
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  std::string out = s.substr(b, e - b);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return out;
}

}  // namespace

// Quoted strings alternate key and value: {"countryCode":"kr"} gives COUNTRYCODE and KR. A scan
// cut off after a key leaves one key too many, which CoLookup() rejects.
GeoData::Pairs GeoData::ScanReply(const std::string& body) {
  Pairs p;
  if (body.empty()) return p;
  const size_t last = body.size() - 1;
  size_t pos = 0;
  for (;;) {
    const size_t keyOpen = body.find('"', pos);
    if (keyOpen == std::string::npos) break;
    const size_t keyClose = body.find('"', keyOpen + 1);
    if (keyClose == std::string::npos || keyClose == keyOpen + 1) break;
    p.keys.push_back(TrimUpper(body.substr(keyOpen + 1, keyClose - keyOpen - 1)));
    // Clamped to the last index, so a closing quote that ends the body is found again: for "a",
    // last and valueOpen are both 2, and 3 > 2 stops the scan.
    pos = std::min(keyClose + 1, last);

    const size_t valueOpen = body.find('"', pos);
    if (valueOpen == std::string::npos || valueOpen + 1 > last) break;
    const size_t valueClose = body.find('"', valueOpen + 1);
    if (valueClose == std::string::npos) break;
    p.values.push_back(TrimUpper(body.substr(valueOpen + 1, valueClose - valueOpen - 1)));
    pos = std::min(valueClose + 1, last);
    if (pos < 1) break;
  }
  return p;
}

void GeoData::Awake() { m_inst = this; }

void GeoData::OnDestroy() {
  // A newer instance may have registered since; its entry must stay.
  if (m_inst == this) m_inst = nullptr;
  m_request.reset();
}

void GeoData::Start() { StartRoutine(CoStart()); }

engine::Routine GeoData::CoStart() { co_await CoLookup(); }

engine::Routine GeoData::CoLookup() {
  if (m_address.empty())
    if (auto config = engine::ConfigFile::Load("Config/Geo.json")) {
      std::string address;
      engine::JsonFields f(*config);
      if (f.String("address", address).ok()) m_address = address;
      else Debug::LogError("[GeoData] Config/Geo.json: " + f.error() + "; the file is not used");
    }
  if (m_address.empty()) {
    Debug::LogError("[GeoData] no geolocation address is set");
    co_return;
  }
  m_request = std::make_unique<engine::HttpGet>(m_address);
  co_await engine::WaitUntil{[this] { return m_request->isDone(); }};

  const engine::HttpGet::Response& reply = m_request->response();
  // Copied, as is the failure text below, because reply refers into m_request, which is released
  // before the pairs are examined.
  const std::string body = reply.ok ? reply.body : std::string();
  Pairs pairs;
  if (!body.empty()) {
    Debug::Log("[debug] text:" + body);
    pairs = ScanReply(body);
  }
  const std::string failure = reply.ok ? "" : " (" + reply.error + ")";
  m_request.reset();

  // Equal sizes make an index found among the keys valid for the values.
  if (!pairs.keys.empty() && pairs.keys.size() == pairs.values.size()) {
    auto it = std::find(pairs.keys.begin(), pairs.keys.end(), "COUNTRYCODE");
    if (it != pairs.keys.end()) {
      m_countryCode = pairs.values[size_t(it - pairs.keys.begin())];
      m_isEnabled = true;
      Debug::LogWarning("[GeoData] COUNTRY Code : " + m_countryCode);
    }
    co_return;
  }
  Debug::LogError("[GeoData] reading the country code failed" + failure);
}

}  // namespace firelane

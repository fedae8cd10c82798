/*
 * Runs the country lookup against a local HTTP server and checks the code it ends with, the log
 * lines it leaves and where it takes its address from. Most tests create the component, step
 * frames until its routine ends, then read the answer; the server replies on its own threads, so
 * waiting needs real time as well as frames. The reply scanner is also tested alone, with no
 * engine. Tests of the configured address point the FIRELANE_RESOURCES variable at a temporary
 * folder and put it back before checking.
 */
#include "TempDir.h"
#include "services/GeoData.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <thread>

#include "../platform/net/LoopbackServer.h"
#include "TestSupport.h"
#include "platform/core/Node.h"
#include "platform/services/ConfigFile.h"
#include "platform/services/ads/AdsConfig.h"

namespace {

using firelane::GeoData;

// The scanner pairs quoted strings and does not see bare numbers. This reply has eight strings,
// which make four pairs, the last being "lat" with "lon"; that odd pair is harmless because the
// country code was paired before it.
const char* const kIpApiReply =
    R"({"status":"success","country":"United States","countryCode":"US","lat":37.4219,"lon":-122.084})";

class GeoDataTest : public testsupport::EngineTest {
 protected:
  ~GeoDataTest() override { engine.ResetScene(); }
  // The address is set after the component is added but before any frame, so the lookup must not
  // read it until the first step.
  GeoData* Create(const std::string& address) {
    auto* geo = scene().CreateNode("GeoData")->AddComponent<GeoData>();
    geo->m_address = address;
    return geo;
  }
  // Frames until the lookup routine has ended, as the game's loop would run them.
  void RunLookup(GeoData* geo) {
    // The first step starts the routine. Without it the count would still be zero and the loop
    // would end before any request was made.
    Step();
    // The sleep gives the server's thread time to answer; 20000 rounds of at least 1 ms allow it
    // 20 seconds or more.
    for (int i = 0; i < 20000 && geo->runningRoutineCount() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Step();
    }
    // A failed assertion here leaves only this helper, so the calling test still goes on to its
    // own checks and clean-up.
    ASSERT_EQ(geo->runningRoutineCount(), 0u);
  }
};

struct ReplyCase {
  const char* name;
  const char* body;  // null: the server is down
  const char* code;
  // Whether the failure line is expected in the log. A well-formed reply without a country code
  // yields "none" but is no error, so this cannot be worked out from the code.
  bool error;
};
// Without this, the test library would print a failing parameter as raw bytes.
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class GeoReply : public GeoDataTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(GeoReply, YieldsTheCodeOnlyWhenTheQuotedStringsPairUp) {
  const ReplyCase& c = GetParam();
  std::string address;
  std::unique_ptr<testsupport::LoopbackServer> server;
  server = std::make_unique<testsupport::LoopbackServer>([&](httplib::Server& s) {
    s.Get("/json", [&](const httplib::Request&, httplib::Response& res) {
      res.set_content(c.body ? c.body : "", "application/json");
    });
  });
  address = server->Url("/json");
  // The server is started first even for this case, so the address has a real port on which
  // nothing listens any more.
  if (!c.body) server->Stop();

  GeoData* geo = Create(address);
  RunLookup(geo);
  EXPECT_EQ(geo->countryCode(), c.code);
  EXPECT_EQ(geo->isEnabled(), std::string(c.code) != GeoData::CountryCodeDefault);
  EXPECT_EQ(log.Count("[GeoData] reading the country code failed"), c.error ? 1 : 0);
  if (geo->isEnabled()) {
    EXPECT_TRUE(log.Contains(std::string("[GeoData] COUNTRY Code : ") + c.code));
  }
  if (c.body && *c.body) {
    EXPECT_TRUE(log.Contains(std::string("[debug] text:") + c.body));
  }
}

// In OddNumberOfQuotes the five strings leave "lat" without a partner, and the whole reply is
// rejected although JP could be read. " kr " shows that the value is trimmed and upper-cased and
// that the key matches in any case. The last case has two complete pairs, so it scans without
// error and merely finds no code.
INSTANTIATE_TEST_SUITE_P(
    Geo, GeoReply,
    ::testing::Values(ReplyCase{"NumbersAfterTheCode", kIpApiReply, "US", false},
                      ReplyCase{"OddNumberOfQuotes", R"({"status":"success","countryCode":"JP","lat":35.6})", "none", true},
                      ReplyCase{"EmptyBody", "", "none", true},
                      ReplyCase{"ServerDown", nullptr, "none", true},
                      ReplyCase{"LowerCaseKeyAndValue", R"({ "countrycode" : " kr " })", "KR", false},
                      ReplyCase{"NoCountryCodeMember", R"({"status":"fail","message":"reserved range"})", "none", false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(GeoDataTest, AnswersNoneUntilTheReplyArrives) {
  // Atomic because the handler polls it on a server thread while the test sets it.
  std::atomic<bool> release{false};
  testsupport::LoopbackServer server([&](httplib::Server& s) {
    s.Get("/json", [&](const httplib::Request&, httplib::Response& res) {
      while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      res.set_content(kIpApiReply, "application/json");
    });
  });
  GeoData* geo = Create(server.Url("/json"));
  EXPECT_EQ(GeoData::Inst(), geo);
  // Thirty frames go by while the handler holds the reply back, so the request cannot be blocking
  // the game's loop.
  Step(30);
  EXPECT_EQ(geo->countryCode(), "none");
  EXPECT_FALSE(geo->isEnabled());
  release = true;
  RunLookup(geo);
  EXPECT_EQ(geo->countryCode(), "US");
}

// Keys and values come back upper-cased in the order of the text. A key without a partner is still
// listed, so keys can outnumber values, which is how a broken reply shows.
TEST(GeoDataScan, PairsEachQuotedStringWithTheNext) {
  struct Case {
    std::string body;
    std::vector<std::string> keys, values;
  };
  const std::vector<Case> cases = {
      {kIpApiReply, {"STATUS", "COUNTRY", "COUNTRYCODE", "LAT"}, {"SUCCESS", "UNITED STATES", "US", "LON"}},
      {R"({"a":"","b":"x"})", {"A", "B"}, {"", "X"}},                 // an empty value still counts
      {R"({"":"x"})", {}, {}},                                         // an empty key stops the scan
      {R"({"a":"b","c")", {"A", "C"}, {"B"}},                          // dangling key
      {R"("k":")", {"K"}, {}},                                         // value quote is the last character
      {"no quotes at all", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const auto p = GeoData::ScanReply(c.body);
    EXPECT_EQ(p.keys, c.keys);
    EXPECT_EQ(p.values, c.values);
  }
}

}  // namespace

namespace {

// Without an address in the scene, the lookup reads it from Config/Geo.json under the
// resource roots.
TEST_F(GeoDataTest, AddressComesFromTheConfigFileWhenTheSceneSetsNone) {
  testsupport::LoopbackServer server([](httplib::Server& s) {
    s.Get("/geo", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"countryCode":"JP"})", "application/json");
    });
  });
  const testsupport::TempDir root("geo");
  std::filesystem::create_directories(root / "Config");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // lookup reads it.
  std::ofstream(root / "Config/Geo.json") << "{\"address\": \"" << server.Url("/geo") << "\"}";
  const char* old = std::getenv("FIRELANE_RESOURCES");
  // Copied, because setenv may invalidate the pointer getenv returned.
  const std::string saved = old ? old : "";
  setenv("FIRELANE_RESOURCES", root.str().c_str(), 1);
  GeoData* geo = Create("");
  RunLookup(geo);
  // Restored for later tests in the same process; a variable that was not set is removed, not left
  // empty.
  if (old) setenv("FIRELANE_RESOURCES", saved.c_str(), 1); else unsetenv("FIRELANE_RESOURCES");
  EXPECT_EQ(geo->countryCode(), "JP");
}

// An address of another type aborted the game with an uncaught type_error.
TEST_F(GeoDataTest, AnAddressOfTheWrongTypeIsReportedAndNotUsed) {
  testsupport::LogCapture log;
  const testsupport::TempDir root("geo");
  std::filesystem::create_directories(root / "Config");
  std::ofstream(root / "Config/Geo.json") << R"({"address": 5})";
  const char* old = std::getenv("FIRELANE_RESOURCES");
  const std::string saved = old ? old : "";
  setenv("FIRELANE_RESOURCES", root.str().c_str(), 1);
  GeoData* geo = Create("");
  // Five frames are enough because no request goes out, so there is no reply to wait for.
  Step(5);
  if (old) setenv("FIRELANE_RESOURCES", saved.c_str(), 1); else unsetenv("FIRELANE_RESOURCES");
  EXPECT_EQ(geo->countryCode(), "none");
  EXPECT_TRUE(log.Contains("Config/Geo.json: field 'address' is not a string"));
}

TEST(ShippedConfig, GeoAddressAndAdIdsAreSet) {
  const auto geo = engine::ConfigFile::Load("Config/Geo.json");
  ASSERT_TRUE(geo);
  // Searching backwards from position 0 is a prefix test. A missing address gives an empty string,
  // which fails it.
  EXPECT_EQ(geo->value("address", "").rfind("http", 0), 0u);
  const auto ads = engine::ads::AdsConfig::Load();
  ASSERT_TRUE(ads);
  for (const auto& id : {ads->appId, ads->bannerUnitId, ads->interstitialUnitId, ads->rewardedVideoUnitId})
    EXPECT_FALSE(id.empty());
  EXPECT_GT(ads->simulator.loadDelaySeconds, 0);
  EXPECT_GE(ads->simulator.failureShare, 0);
  EXPECT_LE(ads->simulator.failureShare, 1);
}

}  // namespace

/*
 * Sends real requests to a server in the same process and checks the status, body and error that
 * come back. Constructing an HttpGet starts the request, which proceeds by itself while the test
 * polls isDone.
 */
#include "platform/net/HttpGet.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "LoopbackServer.h"

namespace {

using engine::HttpGet;

// Polls as a frame loop would, with a bound so a fault cannot hang the suite.
const HttpGet::Response& Await(HttpGet& get) {
  // 20000 sleeps of a millisecond give the request at least 20 seconds.
  for (int i = 0; i < 20000 && !get.isDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(get.isDone());
  return get.response();
}

TEST(HttpGet, ReadsTheBodyOfAReply) {
  testsupport::LoopbackServer server([](httplib::Server& s) {
    s.Get("/json", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("{\"countryCode\":\"KR\"}", "application/json");
    });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
  });
  HttpGet ok(server.Url("/json"));
  const auto& r = Await(ok);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "{\"countryCode\":\"KR\"}");
  EXPECT_EQ(r.error, "");

  HttpGet missing(server.Url("/missing"));
  const auto& m = Await(missing);
  // A reply that reports an error is not ok, but its status and body are still delivered.
  EXPECT_FALSE(m.ok);
  EXPECT_EQ(m.status, 404);
  EXPECT_EQ(m.body, "no such page");
  EXPECT_NE(m.error.find("404"), std::string::npos);
}

TEST(HttpGet, ServerThatIsDownFailsWithAReason) {
  int port = 0;
  {
    // Started only to obtain a port. The server stops at the closing brace, so the request meets a
    // port where it no longer listens and gets no status.
    testsupport::LoopbackServer server([](httplib::Server&) {});
    port = server.port();
  }
  HttpGet get("http://127.0.0.1:" + std::to_string(port) + "/json");
  const auto& r = Await(get);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.error.empty());
}

TEST(HttpGet, DestroyingARequestInFlightAbortsIt) {
  // Shared with the server's thread, hence atomic, and declared before the server so that they
  // outlive its handler.
  std::atomic<bool> release{false}, reached{false};
  testsupport::LoopbackServer server([&](httplib::Server& s) {
    s.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
      reached = true;
      while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      res.set_content("late", "text/plain");
    });
  });
  {
    HttpGet get(server.Url("/slow"));
    while (!reached) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(get.isDone());
  }  // would wait for the reply, which never comes while `release` is false, if not aborted
  // Must come before the server is destroyed: its destructor joins the server thread, while the
  // handler loops until this is set.
  release = true;
}

}  // namespace

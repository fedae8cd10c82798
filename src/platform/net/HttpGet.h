#pragma once
// One HTTP GET carried out on a worker thread (on the web, by the browser's fetch); the caller
// polls isDone() once per frame and then reads the response. Destroying it while in flight
// aborts the transfer.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace engine {

class HttpGet {
 public:
  struct Options {
    // The platform's limits: a request never waits forever.
    long connectTimeoutSeconds = 10;
    long timeoutSeconds = 30;
  };
  struct Response {
    bool ok = false;   // transfer finished with a 2xx status
    long status = 0;   // HTTP status; 0 when no reply came
    std::string body;  // the reply's body as text (kept for non-2xx replies too)
    std::string error; // why it failed; empty when ok
  };

  explicit HttpGet(std::string url) : HttpGet(std::move(url), Options{}) {}
  HttpGet(std::string url, Options options);
  ~HttpGet();
  HttpGet(const HttpGet&) = delete;
  HttpGet& operator=(const HttpGet&) = delete;

  const std::string& url() const { return m_url; }
  bool isDone() const;
  // Valid once isDone() is true.
  const Response& response() const { return m_response; }

 private:
  std::string m_url;
#ifdef __EMSCRIPTEN__
  mutable Response m_response;
  mutable bool m_done = false;
  int m_fetch = 0;  // the page's handle of the transfer
#else
  Response m_response;
  std::atomic<bool> m_done{false};
  std::atomic<bool> m_cancel{false};
  std::thread m_worker;
  void Run(Options options);
#endif
};

}  // namespace engine

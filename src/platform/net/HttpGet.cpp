/*
 * Runs one blocking libcurl transfer on a thread of its own and hands the outcome to the polling
 * caller. The constructor starts the worker, which fills a local response, moves it into
 * m_response and only then sets m_done. The destructor raises m_cancel, which the progress
 * callback reads, and then waits for the worker.
 */
#include "platform/net/HttpGet.h"

#ifndef __EMSCRIPTEN__  // the web's transfer is HttpGetWeb.cpp
#include <curl/curl.h>

#include <mutex>

namespace engine {
namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// curl may deliver the body in several pieces; returning any other count than it passed would make
// it fail the transfer.
size_t Append(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;  // nonzero aborts
}

}  // namespace

HttpGet::HttpGet(std::string url, Options options) : m_url(std::move(url)) {
  GlobalInit();
  m_worker = std::thread([this, options] { Run(options); });
}

// Pairs with the release store in Run: a caller that sees true also sees the finished m_response.
bool HttpGet::isDone() const { return m_done.load(std::memory_order_acquire); }

HttpGet::~HttpGet() {
  m_cancel = true;
  // The worker uses this object's members, so it must end before they are destroyed.
  if (m_worker.joinable()) m_worker.join();
}

void HttpGet::Run(Options options) {
  Response r;
  if (CURL* curl = curl_easy_init()) {
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, m_url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and worker threads do not mix
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, options.timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.body);
    // Progress is not called unless this is 0, and without it m_cancel would go unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &m_cancel);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    const CURLcode code = curl_easy_perform(curl);
    // Read even after a failure, so a reply cut short can carry both a status and an error.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    if (code != CURLE_OK)
      r.error = error[0] ? error : curl_easy_strerror(code);
    else if (r.status < 200 || r.status >= 300)
      r.error = "HTTP status " + std::to_string(r.status);
    r.ok = r.error.empty();
    curl_easy_cleanup(curl);
  } else {
    r.error = "could not start an HTTP transfer";
  }
  m_response = std::move(r);
  m_done.store(true, std::memory_order_release);
}

}  // namespace engine

#endif

// The web build's HTTP GET: the browser's fetch, with an abort on timeout or destruction. The
// page keeps each transfer's outcome until the game polls it from the frame loop.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>

#include "platform/net/HttpGet.h"

namespace {

// clang-format off
EM_JS(int, FirelaneFetchStart, (const char* url, int timeoutMs), {
  var all = Module.firelaneFetches || (Module.firelaneFetches = {next: 1, live: {}});
  var id = all.next++;
  var t = {done: false, status: 0, body: "", error: "", control: new AbortController()};
  all.live[id] = t;
  var timer = setTimeout(function() { t.timedOut = true; t.control.abort(); }, timeoutMs);
  fetch(UTF8ToString(url), {signal: t.control.signal, redirect: "follow", credentials: "omit"})
    .then(function(r) { t.status = r.status; return r.text(); })
    .then(function(text) { t.body = text; })
    .catch(function(e) {
      t.error = t.timedOut ? "timed out" : String((e && e.message) || e || "fetch failed");
    })
    .finally(function() { clearTimeout(timer); t.done = true; });
  return id;
});

// 0 while in flight; then 1, with the status and the malloc'd body and error handed over.
EM_JS(int, FirelaneFetchPoll, (int id, int* status, char** body, char** error), {
  var t = Module.firelaneFetches.live[id];
  if (!t || !t.done) return 0;
  HEAP32[status >> 2] = t.status;
  HEAPU32[body >> 2] = stringToNewUTF8(t.body);
  HEAPU32[error >> 2] = stringToNewUTF8(t.error);
  delete Module.firelaneFetches.live[id];
  return 1;
});

EM_JS(void, FirelaneFetchAbort, (int id), {
  var t = Module.firelaneFetches && Module.firelaneFetches.live[id];
  if (!t) return;
  t.control.abort();
  delete Module.firelaneFetches.live[id];
});
// clang-format on

}  // namespace

namespace engine {

HttpGet::HttpGet(std::string url, Options options) : m_url(std::move(url)) {
  const long ms = options.timeoutSeconds * 1000;
  m_fetch = FirelaneFetchStart(m_url.c_str(), static_cast<int>(ms > 0 && ms < 0x7fffffff ? ms : 30000));
}

HttpGet::~HttpGet() {
  if (!m_done) FirelaneFetchAbort(m_fetch);
}

bool HttpGet::isDone() const {
  if (m_done) return true;
  int status = 0;
  char* body = nullptr;
  char* error = nullptr;
  if (!FirelaneFetchPoll(m_fetch, &status, &body, &error)) return false;
  Response r;
  r.status = status;
  r.body = body ? body : "";
  r.error = error ? error : "";
  std::free(body);
  std::free(error);
  if (r.error.empty() && (r.status < 200 || r.status >= 300)) r.error = "HTTP status " + std::to_string(r.status);
  r.ok = r.error.empty();
  m_response = std::move(r);
  m_done = true;
  return true;
}

}  // namespace engine
#endif

/*
 * Merges overlapping requests to copy the memory file system into IndexedDB, so one syncfs started
 * here runs at a time; outside the web build the call does nothing.
 */
#include "platform/storage/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
// clang-format off
EM_JS(void, FirelaneFlushStorage, (), {
  var s = Module.firelaneStorage || (Module.firelaneStorage = {busy: false, again: false});
  if (s.busy) { s.again = true; return; }
  s.busy = true;
  FS.syncfs(false, function done(err) {
    if (err) console.error("[BrowserStorage] saving to IndexedDB failed: " + err);
    // Requests made during a run share one flag, so five of them cause one further run.
    if (s.again) { s.again = false; FS.syncfs(false, done); return; }
    s.busy = false;
  });
});
// clang-format on
}  // namespace
#endif

namespace engine {

void FlushBrowserStorage() {
#ifdef __EMSCRIPTEN__
  FirelaneFlushStorage();
#endif
}

}  // namespace engine

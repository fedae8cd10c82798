#include "platform/services/share/ClipboardShare.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/core/Registered.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// A link to this page that opens the fragment; the share sheet where the browser has one,
// else the clipboard. Both finish later, so the answer is only whether one was asked.
EM_JS(int, firelane_share_link, (const char* fragment), {
  var link = location.origin + location.pathname + location.search + "#" + UTF8ToString(fragment);
  if (navigator.share) {
    navigator.share({url: link}).catch(function (e) { console.warn("[Share] " + e); });
    return 1;
  }
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(link).catch(function (e) { console.warn("[Share] " + e); });
    return 1;
  }
  return 0;
});
#endif

namespace engine {
namespace {
Registered<Share> g_current;
}  // namespace

Share* Share::current() { return g_current; }
void Share::SetCurrent(Share* service) { g_current = service; }

bool ClipboardShare::ShareText(const std::string& text, const std::string& fragment) {
#ifdef __EMSCRIPTEN__
  (void)text;
  return firelane_share_link(fragment.c_str()) == 1;
#else
  (void)fragment;
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  Log::Write(LogLevel::Warning, std::string("[Share] clipboard: ") + SDL_GetError());
  return false;
#endif
}

}  // namespace engine

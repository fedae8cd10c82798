#include "platform/core/Application.h"

#include <atomic>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {
namespace {
std::atomic<bool> g_dev{FIRELANE_DEVELOPMENT != 0};
std::atomic<bool> g_editor{false};
std::atomic<bool> g_quit{false};
}  // namespace

bool Application::isDevelopmentBuild() { return g_dev; }
void Application::SetDevelopmentBuild(bool on) { g_dev = on; }
bool Application::isEditor() { return g_editor; }
void Application::SetEditor(bool on) { g_editor = on; }
bool Application::isAndroid() {
#ifdef __ANDROID__
  return true;
#else
  return false;
#endif
}
void Application::ReturnLargeBuffersToSystem() {
#ifdef __GLIBC__
  // A fixed threshold: glibc otherwise raises it after each large free, so the next atlas's
  // decoding buffers come from the heap and stay resident after they are freed.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  // The smaller buffers a frame allocates and frees (the GL driver's, per draw) stay in the
  // heap: trimming its top after each frame cost thousands of brk calls a second.
  mallopt(M_TRIM_THRESHOLD, 16 << 20);
  mallopt(M_TOP_PAD, 1 << 20);
#endif
}

void Application::Quit() { g_quit = true; }
bool Application::quitRequested() { return g_quit; }
void Application::ResetQuit() { g_quit = false; }

}  // namespace engine

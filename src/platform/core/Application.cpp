#include "platform/core/Application.h"

#include <atomic>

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
void Application::Quit() { g_quit = true; }
bool Application::quitRequested() { return g_quit; }
void Application::ResetQuit() { g_quit = false; }

}  // namespace engine

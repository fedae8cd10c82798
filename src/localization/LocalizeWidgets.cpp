/*
 * Hands out the widget binding in force: the one last passed to SetCurrent, or else a single
 * toolkit binding shared by all callers.
 */
#include "localization/LocalizeWidgets.h"

#include "localization/ToolkitLocalizeWidgets.h"
#include "platform/core/Registered.h"

namespace firelane {
namespace {
engine::Registered<LocalizeWidgets> g_widgets;
}
LocalizeWidgets& LocalizeWidgets::current() {
  static ToolkitLocalizeWidgets toolkit;
  return g_widgets ? *g_widgets : toolkit;
}
void LocalizeWidgets::SetCurrent(LocalizeWidgets* widgets) { g_widgets = widgets; }
}  // namespace firelane

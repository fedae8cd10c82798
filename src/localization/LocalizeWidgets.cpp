#include "localization/LocalizeWidgets.h"

#include "localization/ToolkitLocalizeWidgets.h"

namespace firelane {
namespace {
LocalizeWidgets* g_widgets = nullptr;
}
LocalizeWidgets& LocalizeWidgets::current() {
  static ToolkitLocalizeWidgets toolkit;
  return g_widgets ? *g_widgets : toolkit;
}
void LocalizeWidgets::SetCurrent(LocalizeWidgets* widgets) { g_widgets = widgets; }
}  // namespace firelane

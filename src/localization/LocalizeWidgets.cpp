#include "localization/LocalizeWidgets.h"

namespace firelane {
namespace {
LocalizeWidgets* g_widgets = nullptr;
}
LocalizeWidgets* LocalizeWidgets::current() { return g_widgets; }
void LocalizeWidgets::SetCurrent(LocalizeWidgets* widgets) { g_widgets = widgets; }
}  // namespace firelane

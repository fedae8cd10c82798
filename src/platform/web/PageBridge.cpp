// What a test page may read of the running game: the nodes of a name that are shown, where
// they are on the canvas and what their labels say, and whether an ad covers the game.
// Read-only, so a page cannot change play; the one thing the page hands in is the safe area
// it measured again after a rotation or a resize.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/services/DesktopSafeArea.h"
#include "platform/services/ads/SimulatedAdsSdk.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"

namespace {

// "Parent/Child" names a node by its own name and those of the nodes above it.
bool Matches(const engine::Node& node, std::string_view path) {
  const engine::Node* n = &node;
  while (true) {
    const size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!n || n->name() != last) return false;
    if (slash == std::string_view::npos) return true;
    path = path.substr(0, slash);
    n = n->parent();
  }
}

void Collect(const engine::Node& node, const std::string& name, const engine::UICamera& camera, nlohmann::json& out) {
  if (!node.activeSelf()) return;
  if (Matches(node, name)) {
    nlohmann::json item;
    engine::Vec2 lo = camera.WorldToScreenPoint(node.position()), hi = lo;
    if (const auto* w = node.GetComponent<engine::UIWidget>()) {
      lo = hi = camera.WorldToScreenPoint(w->worldCorners()[0]);
      for (const engine::Vec3& c : w->worldCorners()) {
        const engine::Vec2 p = camera.WorldToScreenPoint(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
      }
    }
    item["x"] = (lo.x + hi.x) / 2;
    item["y"] = (lo.y + hi.y) / 2;
    item["w"] = hi.x - lo.x;
    item["h"] = hi.y - lo.y;
    if (const auto* label = node.GetComponent<engine::UILabel>()) item["text"] = label->text;
    out.push_back(std::move(item));
  }
  for (const auto& child : node.children()) Collect(*child, name, camera, out);
}

}  // namespace

// Shown nodes of this name ("Name" or "Parent/Name") as JSON: centre and size in canvas pixels (origin top left), and
// the text of a label. The answer is valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* firelane_page_nodes(const char* name) {
  static std::string answer;
  nlohmann::json out = nlohmann::json::array();
  engine::Engine* e = engine::Engine::current();
  engine::UICamera* camera = engine::UICamera::main();
  if (e && camera && name)
    for (const auto& root : e->scene().roots()) Collect(*root, name, *camera, out);
  answer = out.dump();
  return answer.c_str();
}
// 1 while the simulated ads SDK covers the game with a full-screen ad (the back key closes it).
extern "C" EMSCRIPTEN_KEEPALIVE int firelane_page_fullscreen_ad() {
  auto* sdk = dynamic_cast<engine::ads::SimulatedAdsSdk*>(engine::ads::AdsSdk::current());
  return sdk && sdk->fullscreenShowing() ? 1 : 0;
}
// The page's safe area as "insets:T,R,B,L" in canvas pixels; the anchors lay out again.
extern "C" EMSCRIPTEN_KEEPALIVE void firelane_page_safe_area(const char* setting) {
  if (auto* area = dynamic_cast<engine::DesktopSafeArea*>(engine::SafeArea::current()); area && setting)
    area->SetSetting(setting);
}
#endif

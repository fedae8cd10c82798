/*
 * Keeps one static list of id and layer pairs behind both walks: drawing goes forwards and touches
 * go backwards, each over a copy, so layers changed by a callback count from the next walk on.
 */
#include "platform/render/FrameLayers.h"

#include <utility>
#include <vector>

namespace engine {

namespace {
std::vector<std::pair<int, FrameLayer>>& Layers() {
  static std::vector<std::pair<int, FrameLayer>> layers;
  return layers;
}
int s_nextId = 1;
}  // namespace

int FrameLayers::Add(FrameLayer layer) {
  Layers().emplace_back(s_nextId, std::move(layer));
  return s_nextId++;
}

void FrameLayers::Remove(int id) {
  std::erase_if(Layers(), [id](const auto& p) { return p.first == id; });
}

void FrameLayers::DrawOverlays(Renderer& renderer) {
  // A copy: a layer may remove itself while drawing.
  const auto layers = Layers();
  for (const auto& [id, layer] : layers)
    if (layer.draw) layer.draw(renderer);
}

bool FrameLayers::TakeTouch(const LayerTouch& touch) {
  // Copied as well, because a handler that closes its own layer would otherwise invalidate the
  // iterators.
  const auto layers = Layers();
  for (auto it = layers.rbegin(); it != layers.rend(); ++it)
    if (it->second.touch && it->second.touch(touch)) return true;
  return false;
}

}  // namespace engine

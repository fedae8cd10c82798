#include "platform/render/Renderer.h"

#include <algorithm>

namespace engine {
namespace {
// Drawing happens on the main thread only, like every other engine call.
std::vector<Renderer*>& LiveRenderers() {
  // Never destroyed: textures in static caches are released after other statics are gone.
  static auto* live = new std::vector<Renderer*>;
  return *live;
}
}  // namespace

Renderer::Renderer() { LiveRenderers().push_back(this); }

Renderer::~Renderer() { std::erase(LiveRenderers(), this); }

void Renderer::ForgetTexture(uint64_t textureId) {
  for (Renderer* r : LiveRenderers()) r->ReleaseTexture(textureId);
}

}  // namespace engine

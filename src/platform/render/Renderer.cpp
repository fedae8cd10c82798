/*
 * Tracks the live renderers and gives back ends default fills and copies. Construction lists a
 * renderer and destruction removes it, so ForgetTexture can reach each one still alive. The fill
 * and copies build a two-triangle quad in target pixels and pass it to the virtual DrawGeometry,
 * so a back end that implements only that still gets them.
 */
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

Renderer::Renderer() {
  static uint64_t next = 0;
  // Counts from 1, so no renderer has serial 0.
  m_serial = ++next;
  LiveRenderers().push_back(this);
}

Renderer::~Renderer() { std::erase(LiveRenderers(), this); }

void Renderer::ForgetTexture(uint64_t textureId) {
  // Renderers are told whether or not they hold a copy, so ReleaseTexture must accept an unknown
  // id. It must not create or destroy a renderer, which would invalidate this loop.
  for (Renderer* r : LiveRenderers()) r->ReleaseTexture(textureId);
}

void Renderer::FillRect(const IntRect& r, Color colour) {
  // The colour's own alpha is ignored.
  const Color32 c = Color32::From({colour.r, colour.g, colour.b, 1});
  const float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
  const float x1 = static_cast<float>(r.x + r.w), y1 = static_cast<float>(r.y + r.h);
  const Vertex v[4] = {{x0, y0, c, 0, 0}, {x1, y0, c, 0, 0}, {x1, y1, c, 0, 0}, {x0, y1, c, 0, 0}};
  const int quad[6] = {0, 1, 2, 0, 2, 3};
  DrawGeometry(nullptr, v, 4, quad, 6);
}

void Renderer::CopyTexture(Texture* texture, const IntRect& r) {
  const Color32 white{255, 255, 255, 255};
  const float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
  const float x1 = static_cast<float>(r.x + r.w), y1 = static_cast<float>(r.y + r.h);
  const Vertex v[4] = {{x0, y0, white, 0, 0}, {x1, y0, white, 1, 0}, {x1, y1, white, 1, 1}, {x0, y1, white, 0, 1}};
  const int quad[6] = {0, 1, 2, 0, 2, 3};
  DrawGeometry(texture, v, 4, quad, 6);
}

void Renderer::CopyTextureRegion(Texture* texture, const IntRect& r) {
  // The size divides the corners below, so zero must not get through.
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return;
  const Color32 white{255, 255, 255, 255};
  const float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
  const float x1 = static_cast<float>(r.x + r.w), y1 = static_cast<float>(r.y + r.h);
  const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  // On a texture 1080 wide, x 270 and width 540 give u from 0.25 to 0.75.
  const Vertex v[4] = {{x0, y0, white, x0 / tw, y0 / th},
                       {x1, y0, white, x1 / tw, y0 / th},
                       {x1, y1, white, x1 / tw, y1 / th},
                       {x0, y1, white, x0 / tw, y1 / th}};
  const int quad[6] = {0, 1, 2, 0, 2, 3};
  DrawGeometry(texture, v, 4, quad, 6);
}

}  // namespace engine

/*
 * Draws a texture, or a part of it, as one rectangle, and loads textures by name through a cache
 * shared by all callers.
 */
#include "platform/ui/UITexture.h"

#include <map>
#include <optional>

#include "platform/core/Log.h"
#include "platform/render/ResourceFiles.h"

namespace engine {

std::shared_ptr<Texture> UITexture::LoadTexture(const std::string& name) {
  // Weak pointers let a texture go once its last user drops it; the next request loads it again.
  static std::map<std::string, std::weak_ptr<Texture>> cache;
  if (auto t = cache[name].lock()) return t;
  std::optional<std::string> path;
  // The first extension that finds a file wins.
  for (const std::string& ext : Texture::fileExtensions())
    if (!path) path = ResourceFiles::Find("Textures/" + name + ext);
  if (!path) {
    Log::Write(LogLevel::Error, "[UITexture] no texture named " + name);
    return nullptr;
  }
  auto t = Texture::LoadFile(*path);
  cache[name] = t;
  return t;
}

void UITexture::MakePixelPerfect() {
  // A 200 pixel wide texture with a uvRect width of 0.5 gives 100; fractions are cut off.
  if (mainTexture)
    SetDimensions(static_cast<int>(static_cast<float>(mainTexture->width()) * uvRect.width),
                  static_cast<int>(static_cast<float>(mainTexture->height()) * uvRect.height));
}

void UITexture::OnFill(UIGeometry& g, const UIFillContext&) {
  if (!mainTexture) return;
  g.texture = mainTexture.get();
  const Rect r = localRect();
  g.AddRect(r.x, r.y, r.xMax(), r.yMax(), uvRect.x, uvRect.y, uvRect.xMax(), uvRect.yMax(), color);
}

}  // namespace engine

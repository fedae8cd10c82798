/*
 * Loads sprite atlases from an image and a JSON table, and finds their sprites by name. Get
 * resolves the files and shares the result through a static cache, while LoadFiles and Create
 * build an atlas without touching that cache. Sprites sit in a vector in table order, with a map
 * from name to position beside it.
 */
#include "platform/ui/UIAtlas.h"

#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/render/ResourceFiles.h"

namespace engine {

std::shared_ptr<UIAtlas> UIAtlas::Get(const std::string& name) {
  if (auto it = s_cache.find(name); it != s_cache.end()) return it->second;
  auto json = ResourceFiles::Find("Atlas/" + name + ".json");
  std::optional<std::string> image;
  // The first extension that yields a file wins, so the order of fileExtensions() sets the
  // preference.
  for (const std::string& ext : Texture::fileExtensions())
    if (!image) image = ResourceFiles::Find("Atlas/" + name + ext);
  std::shared_ptr<UIAtlas> atlas;
  if (json && image) atlas = LoadFiles(name, *image, *json);
  else Log::Write(LogLevel::Error, "[UIAtlas] no atlas named " + name + " (build the art: atlas_pack)");
  // A failure is cached as null too, so later calls for that name return null without searching or
  // logging again until ClearCache.
  s_cache[name] = atlas;
  return atlas;
}

std::shared_ptr<UIAtlas> UIAtlas::LoadFiles(const std::string& name, const std::string& imagePath,
                                            const std::string& jsonPath) {
  std::ifstream in(jsonPath);
  // With exceptions turned off, a missing or malformed file yields a discarded value, which the
  // next test catches.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.contains("sprites")) {
    Log::Write(LogLevel::Error, "[UIAtlas] unreadable sprite table " + jsonPath);
    return nullptr;
  }
  auto atlas = std::make_shared<UIAtlas>();
  atlas->m_name = name;
  atlas->m_texture = Texture::LoadFile(imagePath);
  if (!atlas->m_texture) return nullptr;
  for (const auto& s : j["sprites"]) {
    UISpriteData d;
    d.name = s.value("name", "");
    d.x = s.value("x", 0);
    d.y = s.value("y", 0);
    d.width = s.value("width", 0);
    d.height = s.value("height", 0);
    // Only an array of exactly four numbers in the order left, top, right, bottom is read;
    // otherwise the borders stay 0.
    if (s.contains("border") && s["border"].is_array() && s["border"].size() == 4) {
      d.borderLeft = s["border"][0];
      d.borderTop = s["border"][1];
      d.borderRight = s["border"][2];
      d.borderBottom = s["border"][3];
    }
    // The size before the push is the new sprite's position. When a name repeats, lookups find the
    // last entry, though the list keeps both.
    atlas->m_index[d.name] = atlas->m_sprites.size();
    atlas->m_sprites.push_back(std::move(d));
  }
  return atlas;
}

std::shared_ptr<UIAtlas> UIAtlas::Create(const std::string& name, std::shared_ptr<Texture> texture,
                                         std::vector<UISpriteData> sprites) {
  auto atlas = std::make_shared<UIAtlas>();
  atlas->m_name = name;
  atlas->m_texture = std::move(texture);
  for (auto& d : sprites) {
    atlas->m_index[d.name] = atlas->m_sprites.size();
    atlas->m_sprites.push_back(std::move(d));
  }
  return atlas;
}

// Drops only the cache's references: an atlas held elsewhere lives on, and the next Get loads a
// separate one.
void UIAtlas::ClearCache() { s_cache.clear(); }

const UISpriteData* UIAtlas::GetSprite(const std::string& spriteName) const {
  auto it = m_index.find(spriteName);
  // The pointer refers into this atlas's vector, so it must not outlive the atlas.
  return it == m_index.end() ? nullptr : &m_sprites[it->second];
}

std::vector<std::string> UIAtlas::GetListOfSprites(const std::string& match) const {
  std::vector<std::string> out;
  for (const auto& s : m_sprites)
    if (match.empty() || s.name.find(match) != std::string::npos) out.push_back(s.name);
  return out;
}

}  // namespace engine

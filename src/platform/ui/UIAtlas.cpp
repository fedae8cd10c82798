/*
 * Loads a sheet image and its sprite table and shares the resulting atlas by name. Get answers
 * from the cache or finds both files and hands them to LoadFiles, which returns a fully checked
 * atlas or null. DecodeAhead may be called earlier to get the image started. The sprites sit in a
 * vector, with a map from name to position filled in the same loop so that the two agree.
 */
#include "platform/ui/UIAtlas.h"

#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>

#include "platform/core/JsonFields.h"
#include "platform/core/Log.h"
#include "platform/render/ResourceFiles.h"

namespace engine {

namespace {
// The first extension that finds a file wins, in the order Texture lists them; empty when none
// does.
std::optional<std::string> SheetPath(const std::string& name) {
  std::optional<std::string> image;
  for (const std::string& ext : Texture::fileExtensions())
    if (!image) image = ResourceFiles::Find("Atlas/" + name + ext);
  return image;
}
}  // namespace

void UIAtlas::DecodeAhead(const std::string& name) {
  if (s_cache.count(name)) return;
  if (auto image = SheetPath(name)) Texture::DecodeAhead(*image);
}

std::shared_ptr<UIAtlas> UIAtlas::Get(const std::string& name) {
  if (auto it = s_cache.find(name); it != s_cache.end()) return it->second;
  auto json = ResourceFiles::Find("Atlas/" + name + ".json");
  std::optional<std::string> image = SheetPath(name);
  std::shared_ptr<UIAtlas> atlas;
  if (json && image) atlas = LoadFiles(name, *image, *json);
  else Log::Write(LogLevel::Error, "[UIAtlas] no atlas named " + name + " (build the art: atlas_pack)");
  // A failure is cached as null too, so a missing or bad atlas is logged once and not tried again
  // until ClearCache.
  s_cache[name] = atlas;
  return atlas;
}

std::shared_ptr<UIAtlas> UIAtlas::LoadFiles(const std::string& name, const std::string& imagePath,
                                            const std::string& jsonPath) {
  std::ifstream in(jsonPath);
  // With exceptions turned off, broken JSON or a file that did not open comes back as a discarded
  // value, caught just below.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("sprites")) {
    Log::Write(LogLevel::Error, "[UIAtlas] unreadable sprite table " + jsonPath);
    return nullptr;
  }
  // The whole table is checked before the image is read: a bad file is skipped as a missing
  // one would be, and a rectangle must lie inside the sheet, so no sum of its numbers overflows.
  std::vector<UISpriteData> sprites;
  std::string error;
  if (!j["sprites"].is_array()) error = "field 'sprites' is not a list";
  for (size_t i = 0; error.empty() && i < j["sprites"].size(); ++i) {
    UISpriteData d;
    std::vector<int> border(4, 0);
    JsonFields f(j["sprites"][i], "sprite " + std::to_string(i));
    f.String("name", d.name)
        .Int("x", d.x, 0, MaxSheetSide)
        .Int("y", d.y, 0, MaxSheetSide)
        .Int("width", d.width, 0, MaxSheetSide)
        .Int("height", d.height, 0, MaxSheetSide)
        .IntArray("border", border, 0, MaxSheetSide);
    if (!f.ok()) error = f.error();
    // The table lists the borders as left, top, right, bottom.
    d.borderLeft = border[0];
    d.borderTop = border[1];
    d.borderRight = border[2];
    d.borderBottom = border[3];
    sprites.push_back(std::move(d));
  }
  if (!error.empty()) {
    Log::Write(LogLevel::Error, "[UIAtlas] " + jsonPath + ": " + error + "; the atlas is not used");
    return nullptr;
  }
  auto atlas = std::make_shared<UIAtlas>();
  atlas->m_name = name;
  atlas->m_texture = Texture::LoadFile(imagePath);
  if (!atlas->m_texture) return nullptr;
  for (size_t i = 0; i < sprites.size(); ++i) {
    const UISpriteData& d = sprites[i];
    // Both terms are at most 16384, so the sum fits an int. On a sheet 1024 wide, x 1000 with
    // width 24 passes and width 25 fails.
    if (d.x + d.width > atlas->m_texture->width() || d.y + d.height > atlas->m_texture->height()) {
      Log::Write(LogLevel::Error, "[UIAtlas] " + jsonPath + ": sprite " + std::to_string(i) + " (" + d.name +
                                      ") lies outside the " + std::to_string(atlas->m_texture->width()) + "x" +
                                      std::to_string(atlas->m_texture->height()) + " sheet; the atlas is not used");
      return nullptr;
    }
  }
  for (auto& d : sprites) {
    // The size before push_back is the position the sprite is about to take, and the name must be
    // read before the move empties it. If two sprites share a name, the map keeps the later one
    // while both stay in the list.
    atlas->m_index[d.name] = atlas->m_sprites.size();
    atlas->m_sprites.push_back(std::move(d));
  }
  return atlas;
}

// The new atlas is not put in the cache, so Get does not find it by name.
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

// Atlases still held elsewhere live on, and a later Get loads a separate copy.
void UIAtlas::ClearCache() { s_cache.clear(); }

const UISpriteData* UIAtlas::GetSprite(const std::string& spriteName) const {
  auto it = m_index.find(spriteName);
  // The pointer leads into the atlas's own vector, so it is valid only while the atlas lives.
  return it == m_index.end() ? nullptr : &m_sprites[it->second];
}

std::vector<std::string> UIAtlas::GetListOfSprites(const std::string& match) const {
  std::vector<std::string> out;
  for (const auto& s : m_sprites)
    if (match.empty() || s.name.find(match) != std::string::npos) out.push_back(s.name);
  return out;
}

}  // namespace engine

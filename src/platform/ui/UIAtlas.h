#pragma once
// A packed atlas: one texture and its sprite table ("Atlas/<name>.webp" or ".png" and ".json", built
// from resources/Art/<name>/*.svg). Atlases are loaded once and shared.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace engine {

struct UISpriteData {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;  // pixels in the atlas, y down
  int borderLeft = 0, borderTop = 0, borderRight = 0, borderBottom = 0;
  bool hasBorder() const { return borderLeft | borderTop | borderRight | borderBottom; }
};

class UIAtlas {
 public:
  // No sheet a device can load is wider or taller; a sprite table's numbers stay within it.
  static constexpr int MaxSheetSide = 16384;
  // The atlas of this name from the resource roots (cached); null, logged, when missing.
  static std::shared_ptr<UIAtlas> Get(const std::string& name);
  // Starts decoding the sheet of atlas `name` on a worker thread, for a screen about to draw it.
  static void DecodeAhead(const std::string& name);
  // Loads from explicit files (the packer's tests, tools); null, logged with the file and the
  // field, when the table has a member of the wrong type or a sprite outside the image.
  static std::shared_ptr<UIAtlas> LoadFiles(const std::string& name, const std::string& imagePath,
                                            const std::string& jsonPath);
  // An atlas made in code (tests, generated sheets).
  static std::shared_ptr<UIAtlas> Create(const std::string& name, std::shared_ptr<Texture> texture,
                                         std::vector<UISpriteData> sprites);
  static void ClearCache();

  const std::string& name() const { return m_name; }
  Texture* texture() const { return m_texture.get(); }
  const std::shared_ptr<Texture>& sharedTexture() const { return m_texture; }
  const UISpriteData* GetSprite(const std::string& spriteName) const;
  const std::vector<UISpriteData>& sprites() const { return m_sprites; }
  std::vector<std::string> GetListOfSprites(const std::string& match = {}) const;

 private:
  std::string m_name;
  std::shared_ptr<Texture> m_texture;
  std::vector<UISpriteData> m_sprites;
  std::map<std::string, size_t, std::less<>> m_index;
  static inline std::map<std::string, std::shared_ptr<UIAtlas>> s_cache;
};

}  // namespace engine

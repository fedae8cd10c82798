#pragma once
// A loaded resource. Concrete kinds (text, audio clip, texture) derive from it; a bundle can
// unload what it handed out, after which the asset holds no data.
#include <string>

namespace engine {

enum class AssetType { Any, Text, AudioClip, Texture };

class Asset {
 public:
  explicit Asset(std::string filePath) : m_filePath(std::move(filePath)) {}
  virtual ~Asset() = default;
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;

  virtual AssetType type() const = 0;
  // The file it was read from.
  const std::string& filePath() const { return m_filePath; }
  bool isLoaded() const { return m_loaded; }
  virtual void Unload() { m_loaded = false; }

 private:
  std::string m_filePath;
  bool m_loaded = true;
};

}  // namespace engine

#pragma once
// A text resource (tables, string tables, settings files): its raw bytes and their text.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/resources/Asset.h"

namespace engine {

class TextAsset : public Asset {
 public:
  TextAsset(std::string filePath, std::vector<uint8_t> bytes) : Asset(std::move(filePath)), m_bytes(std::move(bytes)) {}

  AssetType type() const override { return AssetType::Text; }
  const std::vector<uint8_t>& bytes() const { return m_bytes; }
  // The bytes as UTF-8 text, without a leading byte-order mark.
  std::string text() const;
  void Unload() override;

 private:
  std::vector<uint8_t> m_bytes;
};

}  // namespace engine

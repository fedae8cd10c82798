/*
 * Holds a file's bytes, converting them to a string on each request.
 */
#include "platform/resources/TextAsset.h"

namespace engine {

std::string TextAsset::text() const {
  size_t skip = 0;
  if (m_bytes.size() >= 3 && m_bytes[0] == 0xEF && m_bytes[1] == 0xBB && m_bytes[2] == 0xBF) skip = 3;
  return std::string(m_bytes.begin() + static_cast<std::ptrdiff_t>(skip), m_bytes.end());
}

void TextAsset::Unload() {
  m_bytes.clear();
  // clear() alone would keep the capacity; this asks for the memory back.
  m_bytes.shrink_to_fit();
  Asset::Unload();
}

}  // namespace engine

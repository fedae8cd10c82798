#include "common/HelpImage.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/render/Texture.h"

namespace firelane {

std::shared_ptr<engine::Texture> Help::LoadPNG(const std::string& filePath) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(filePath, ec)) return nullptr;
  std::ifstream in(filePath, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto texture = engine::Texture::FromPixels(2, 2, std::vector<uint8_t>(16, 0), filePath);
  // A file that is not an image yields nothing rather than a 2x2 placeholder.
  if (!texture->LoadImage(bytes)) return nullptr;
  return texture;
}

}  // namespace firelane

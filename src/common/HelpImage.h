#pragma once
// A picture file read into a texture.
#include <memory>
#include <string>

namespace engine {
class Texture;
}

namespace firelane::Help {

// Nothing when the file does not exist (and no texture is made); otherwise a texture holding
// the decoded image at its own size, or nothing with an error line when it is not an image.
std::shared_ptr<engine::Texture> LoadPNG(const std::string& filePath);

}  // namespace firelane::Help

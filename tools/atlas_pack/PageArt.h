#pragma once
// The page draws its sheets itself, from the SVG art, with the browser's own renderer: a
// fraction of the bytes of the drawn sheets. This writes what it needs to draw them exactly as
// the packer did: each sheet's size and every sprite's SVG text at the place the packer chose.
#include <filesystem>
#include <string>

namespace atlaspack {

// The atlases of artDir (each with its layout read back from <resources>/Atlas/<name>.json, which
// BuildAll wrote) and the textures of artDir/Textures whose names ("Atlas/<name>",
// "Textures/<name>") match `draws`, as one JSON file for the page; `root` is where the page's
// file system keeps the build's resources. False with a message when a layout does not match
// its art (a stale build) or `draws` is no regular expression.
bool WritePageArt(const std::filesystem::path& artDir, const std::filesystem::path& resources,
                  const std::string& root, const std::string& draws, const std::filesystem::path& out,
                  std::string& error);

}  // namespace atlaspack

#pragma once
// A text resource read by its path ("String/StringInfo_Kor", no extension) from the resource
// roots: each folder of $FIRELANE_RESOURCES (colon-separated), then the source tree's
// resources/. This narrow loader stands in until the shared resource access is in the tree.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace firelane {

struct TextResource {
  std::string path;  // the resource path it was asked by
  std::string text;
};

std::vector<std::string> TextResourceRoots();
// None when no root holds the path.
std::optional<TextResource> LoadTextResource(std::string_view path);

}  // namespace firelane

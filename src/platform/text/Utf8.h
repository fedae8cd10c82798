#pragma once
// UTF-8 helpers for text layout: decode code points with their byte spans.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CodePoint {
  char32_t value = 0;
  size_t offset = 0;  // byte offset in the text
  size_t length = 0;  // bytes
};

// Invalid bytes decode as U+FFFD one byte at a time, so a broken text still lays out.
std::vector<CodePoint> DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace engine

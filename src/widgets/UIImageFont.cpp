/*
 * Maps characters to sprite names and converts text between encodings. Inst builds the font once;
 * Load fills the entry list, then indexes it into the map that GetSpriteName reads.
 */
#include "widgets/UIImageFont.h"

#include "common/Debug.h"
#include "common/Format.h"

namespace firelane {

UIImageFont& UIImageFont::Inst() {
  // The instance is never deleted, so it stays valid for code running during program exit.
  static UIImageFont* inst = [] {
    auto* f = new UIImageFont();
    f->Load();
    return f;
  }();
  return *inst;
}

void UIImageFont::Load() {
  m_imageCharInfo.clear();
  m_list.clear();
  for (int d = 0; d <= 9; ++d)
    m_imageCharInfo.emplace_back(static_cast<char16_t>(u'0' + d), "indi_block_count_" + std::to_string(d));
  for (size_t i = 0; i < m_imageCharInfo.size(); ++i) {
    const ImageCharInfo& info = m_imageCharInfo[i];
    // The first entry for a character wins; a repeat is logged and skipped.
    if (m_list.contains(info.value)) {
      Debug::LogError(Format("[UIImageFont] already has char in ImageCharInfo[{0}] : {1}", static_cast<int>(i),
                             ToUtf8(info.value)));
      continue;
    }
    m_list.emplace(info.value, info.spriteName);
  }
}

std::string UIImageFont::GetSpriteName(char16_t value) const {
  auto it = m_list.find(value);
  if (it != m_list.end()) return it->second;
  Debug::LogError("[UIImageFont] Invalid char : " + ToUtf8(value));
  return {};
}

std::u16string ToUtf16(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length. A byte that can't lead counts as one character with
    // its own value.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the string is also taken byte by byte, which keeps the loop
    // below inside s.
    if (i + static_cast<size_t>(len) > s.size()) len = 1;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    // Each further byte adds six bits: C3 A9 gives 3 << 6 | 0x29, which is 0xE9.
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
    // Above 0xFFFF a character becomes a surrogate pair: 0x1F600 turns into D83D DE00, two units
    // for the font to look up.
    if (cp > 0xFFFF) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    i += static_cast<size_t>(len);
  }
  return out;
}

std::string ToUtf8(char16_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace firelane

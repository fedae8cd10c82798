#pragma once
// The image font: which atlas sprite draws each character (the digits 0-9 as
// "indi_block_count_0" .. "indi_block_count_9"). One instance, loaded on first use.
#include <map>
#include <string>
#include <vector>

#include "widgets/ImageCharInfo.h"

namespace firelane {

class UIImageFont {
 public:
  static UIImageFont& Inst();

  void Load();
  // The sprite name of a character; empty (and an error line) for one the font lacks.
  std::string GetSpriteName(char16_t value) const;
  const std::vector<ImageCharInfo>& imageCharInfo() const { return m_imageCharInfo; }

 private:
  std::vector<ImageCharInfo> m_imageCharInfo;
  std::map<char16_t, std::string> m_list;
};

// UTF-8 to the 16-bit characters the font maps, and back for log lines.
std::u16string ToUtf16(const std::string& utf8);
std::string ToUtf8(char16_t c);

}  // namespace firelane

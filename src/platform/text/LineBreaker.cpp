/*
 * Splits text at newlines and packs each paragraph greedily into lines no wider than the caller's
 * measure allows. Segments finds the places where a break is legal, Wrap joins its units while
 * they fit, and SplitChars takes over for a unit too wide for a line of its own. Widths are
 * measured after TrimEnd, so the blanks it removes take no room.
 */
#include "platform/text/LineBreaker.h"

#include <algorithm>

#include "platform/text/Utf8.h"

namespace engine {
namespace {

constexpr std::u32string_view kNoBreakBefore =
    U"、。，．・：；？！ー―‐〜～…‥）」』】〕〉》］｝ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ々ゝゞヽヾ"
    U".,:;!?)]}%'\"";
constexpr std::u32string_view kNoBreakAfter = U"（「『【〔〈《［｛([{$";

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Units that never split (except when one alone is wider than the line).
std::vector<std::string> Segments(std::string_view line) {
  const std::vector<CodePoint> cps = DecodeUtf8(line);
  std::vector<std::string> segs;
  std::string cur;
  for (size_t i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i].value;
    cur.append(line.substr(cps[i].offset, cps[i].length));
    if (i + 1 == cps.size()) break;
    const char32_t next = cps[i + 1].value;
    bool breakAfter = false;
    // Spaces stay with the word before them, and the break comes after the last of a run: "ab  cd"
    // gives "ab  " and "cd".
    if (IsSpace(c) && !IsSpace(next)) breakAfter = true;
    else if (!IsSpace(next) && (LineBreaker::IsBreakAnywhere(c) || LineBreaker::IsBreakAnywhere(next)))
      breakAfter = true;
    // The mark rules override both breaks above, the one after a space included: "a !" stays one
    // unit, and "日本。" gives "日" and "本。".
    if (breakAfter && (LineBreaker::IsNoBreakBefore(next) || LineBreaker::IsNoBreakAfter(c))) breakAfter = false;
    // A moved-from string has unspecified contents, so clear() is needed before cur is reused.
    if (breakAfter) segs.push_back(std::move(cur)), cur.clear();
  }
  if (!cur.empty()) segs.push_back(std::move(cur));
  return segs;
}

// Removes ASCII blanks first, then at most one ideographic space, which is three bytes long.
std::string TrimEnd(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  if (s.size() >= 3 && s.compare(s.size() - 3, 3, "\xE3\x80\x80") == 0) s.resize(s.size() - 3);  // ideographic space
  return s;
}

// Breaks one overlong unit between characters, at least one character per line.
void SplitChars(const std::string& seg, float maxWidth, const LineBreaker::Measure& measure,
                std::vector<std::string>& lines, std::string& cur) {
  // The tail that still fits is left in cur, so Wrap can go on filling that line with the next
  // unit. A character is taken unmeasured when cur is empty, which guarantees progress at any
  // width.
  for (const CodePoint& cp : DecodeUtf8(seg)) {
    std::string piece = seg.substr(cp.offset, cp.length);
    if (!cur.empty() && measure(TrimEnd(cur + piece)) > maxWidth) {
      lines.push_back(TrimEnd(cur));
      cur.clear();
      // A space that would open the new line is dropped.
      if (cp.value == U' ') continue;
    }
    cur += piece;
  }
}

}  // namespace

bool LineBreaker::IsBreakAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF && c != 0x3000) ||  // CJK radicals, kana, kanji
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool LineBreaker::IsNoBreakBefore(char32_t c) { return kNoBreakBefore.find(c) != std::u32string_view::npos; }

bool LineBreaker::IsNoBreakAfter(char32_t c) { return kNoBreakAfter.find(c) != std::u32string_view::npos; }

std::vector<std::string> LineBreaker::Wrap(std::string_view text, float maxWidth, const Measure& measure) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    // Text with CRLF line ends would otherwise carry the \r into the line.
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    if (maxWidth <= 0) {
      lines.emplace_back(para);
    } else {
      std::string cur;
      // Shows afterwards whether the paragraph produced a line. If not, an empty one is added, so
      // blank lines keep their height and empty text gives one empty line.
      const size_t before = lines.size();
      for (const std::string& seg : Segments(para)) {
        // With a width of 5 and one unit per character, "ab cd ef" fills cur to "ab cd " (5 once
        // trimmed); "ef" would make 8, so "ab cd" goes out and "ef" starts the next line.
        if (measure(TrimEnd(cur + seg)) <= maxWidth) {
          cur += seg;
          continue;
        }
        if (!cur.empty()) {
          lines.push_back(TrimEnd(cur));
          cur.clear();
        }
        if (measure(TrimEnd(seg)) <= maxWidth) cur = seg;
        else SplitChars(seg, maxWidth, measure, lines, cur);
      }
      if (!cur.empty() || lines.size() == before) lines.push_back(TrimEnd(cur));
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace engine

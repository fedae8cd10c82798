/*
 * Lays text out as a row of reusable character objects. SetText converts the text, adds objects to
 * m_words as needed, measures the row, then places and draws each character. The colour setters
 * run it again on the stored text, and Reset empties the row.
 */
#include "widgets/UIImageLabel.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "widgets/UIImageChar.h"
#include "widgets/UIImageFont.h"

using namespace engine;

namespace firelane {
namespace {
// Recurses so that nodes below the character object get the layer too.
void SetLayer(Node* n, int layer) {
  n->layer = layer;
  for (auto& c : n->children()) SetLayer(c.get(), layer);
}
}  // namespace

void UIImageLabel::SetTextProperty(const std::string& t) {
  m_text = t;
  if (t != m_lastText) SetText(t);
}

void UIImageLabel::SetText(const std::string& t) {
  // The colour setters pass m_text itself as t; assigning a std::string to itself leaves it
  // unchanged.
  m_text = t;
  m_lastText = t;
  const std::u16string chars = ToUtf16(t);
  while (m_words.size() < chars.size() && m_parent && m_templateChar) {
    Node* n = scene()->Instantiate(m_templateChar, m_parent);
    SetLayer(n, m_parent->layer);
    auto* c = n->GetComponentInChildren<UIImageChar>(true);
    if (!c) break;
    m_words.push_back(c);
  }
  if (m_words.empty()) {  // nothing to draw with: no template, parent or character component
    m_width = 0;
    return;
  }
  // Widths are measured with the first character object's atlas and scale.
  const UIImageChar* measure = m_words.front();
  float total = 0;
  for (char16_t ch : chars) total += static_cast<float>(measure->GetWidth(ch) + m_margin);
  // Each character was counted with a margin, so the last one comes off, and an empty text stays
  // at 0. Three 10 wide characters with margin 2 give 34; centred, they start at -17, -5 and 7.
  m_width = std::max(0.f, total - static_cast<float>(m_margin));
  float x = m_pivot == Pivot::Left ? 0.f : m_pivot == Pivot::Center ? -m_width / 2 : -m_width;
  for (size_t i = 0; i < m_words.size(); ++i) {
    UIImageChar* w = m_words[i];
    if (i >= chars.size()) {
      w->node()->SetActive(false);
      continue;
    }
    w->Set(m_depth, chars[i], m_color, m_outline, m_outlineColor, m_outline02, m_outline02Color);
    w->node()->localPosition = {x, 0, 0};
    w->node()->SetActive(true);
    x += static_cast<float>(w->GetWidth(chars[i]) + m_margin);
  }
}

// Calls SetText directly, because SetTextProperty would skip a text that hasn't changed.
void UIImageLabel::SetColor(Color text, Color outline, Color outline02) {
  m_color = text;
  m_outlineColor = outline;
  m_outline02Color = outline02;
  SetText(m_text);
}

void UIImageLabel::SetOutlineColor(Color c) {
  m_outlineColor = c;
  SetText(m_text);
}

void UIImageLabel::SetOutline02Color(Color c) {
  m_outline02Color = c;
  SetText(m_text);
}

void UIImageLabel::Reset() {
  m_width = 0;
  m_text.clear();
  m_lastText.clear();
  for (UIImageChar* w : m_words) scene()->DestroyImmediate(w->node());
  m_words.clear();
  if (!m_parent) return;
  // Characters left under the parent (placed by hand) go too.
  std::vector<uint64_t> placed;
  for (UIImageChar* c : m_parent->GetComponentsInChildren<UIImageChar>())
    if (c->node() != m_parent) placed.push_back(c->node()->id());
  // Ids are looked up again because destroying one object may also remove another listed one
  // beneath it.
  for (uint64_t id : placed)
    if (Node* n = scene()->NodeById(id)) scene()->DestroyImmediate(n);
}

}  // namespace firelane

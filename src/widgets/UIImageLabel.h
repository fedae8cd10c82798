#pragma once
// A short text (a number) drawn as a row of image-font characters, with a margin between
// them and a pivot. Character objects come from a template under m_parent, are reused by
// later texts and hidden when a text is shorter; the row's width is reported.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

namespace firelane {

class UIImageChar;

class UIImageLabel : public engine::Component {
 public:
  enum class Pivot { Left = 0, Center = 1, Right = 2 };

  engine::Node* m_parent = nullptr;
  engine::Template m_templateChar;  // a character object carrying UIImageChar
  int m_depth = 0;
  Pivot m_pivot = Pivot::Center;
  int m_margin = 0;
  engine::Color m_color = engine::Color::white();
  bool m_outline = false;
  engine::Color m_outlineColor = engine::Color::white();
  bool m_outline02 = false;
  engine::Color m_outline02Color = engine::Color::white();
  bool m_reset = false;  // editor flag

  const std::string& text() const { return m_text; }
  // Lays the text out unless it is the text last laid out.
  void SetTextProperty(const std::string& text);
  Pivot pivot() const { return m_pivot; }
  float width() const { return m_width; }
  const std::vector<UIImageChar*>& words() const { return m_words; }

  void SetText(const std::string& text);
  void SetColor(engine::Color text, engine::Color outline, engine::Color outline02);
  void SetOutlineColor(engine::Color c);
  void SetOutline02Color(engine::Color c);
  void Reset();

  void Awake() override { Reset(); }

 private:
  std::string m_text;
  std::vector<UIImageChar*> m_words;
  std::string m_lastText;
  float m_width = 0;
};

}  // namespace firelane

/*
 * Redraws one node from its key: the triggers end in Localize, which looks the key up, formats the
 * text and writes the widget. The language of the last completed pass is kept in m_language, so
 * that OnLocalize can skip labels already up to date.
 */
#include "localization/ExLocalize.h"

#include "common/Debug.h"
#include "localization/LocalizeWidgets.h"
#include "platform/core/Node.h"

namespace firelane {

void ExLocalize::SetKey(std::string key) {
  m_key = std::move(key);
  Localize();
}

void ExLocalize::SetParam(FormatArg p0, FormatArg p1, FormatArg p2, FormatArg p3, FormatArg p4, FormatArg p5) {
  m_param = {std::move(p0), std::move(p1), std::move(p2), std::move(p3), std::move(p4), std::move(p5)};
  Localize();
}

void ExLocalize::Start() {
  m_started = true;
  Localize();
}

void ExLocalize::OnEnable() {
  // Until Start has run this does nothing, leaving the first render to it.
  if (m_started) Localize();
}

void ExLocalize::OnLocalize(ExLocalization& loc) {
  if (m_language != loc.CurrentLanguage()) Localize();
}

void ExLocalize::Localize() {
  ExLocalization* loc = ExLocalization::Instance();
  if (!m_key.empty()) {
    // Without an instance the key itself serves as the text and is still formatted.
    const std::string text = loc ? loc->GetString(m_key) : m_key;
    std::string value;
    try {
      value = Format(text, std::span<const FormatArg>(m_param));
    } catch (const FormatException& e) {
      // A malformed text keeps the previous one; the next language change tries again.
      Debug::LogError(std::string("[ExLocalize] Format Fail key:") + m_key + " : " + e.what(), node());
      return;
    }
    LocalizeWidgets& widgets = LocalizeWidgets::current();
    switch (widgets.KindOf(*node())) {
      case LocalizeWidgets::Kind::Label:
        // The placeholder is tried first; the label text is written only when that call returns
        // false.
        if (!widgets.SetInputPlaceholder(*node(), value)) widgets.SetLabelText(*node(), value);
        break;
      case LocalizeWidgets::Kind::Sprite:
        widgets.SetSpriteName(*node(), value);
        break;
      case LocalizeWidgets::Kind::None:
        break;
    }
  }
  if (loc) m_language = loc->CurrentLanguage();
}

}  // namespace firelane

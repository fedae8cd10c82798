/*
 * A text field that edits a UTF-8 string from the frame's typed characters and shows it in a
 * label. At most one field is the selection; it captures the keyboard, and Update handles typing,
 * Return and Escape for it alone. Changes reach the label first and the handlers after. The
 * capture is released in LateUpdate or on disable, not at the moment of deselection.
 */
#include "platform/ui/UIInput.h"

#include "platform/core/Input.h"
#include "platform/core/Node.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"

namespace engine {

UIInput* UIInput::selection = nullptr;
UIInput* UIInput::current = nullptr;

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Counts the bytes that start a character, so a two-byte letter counts once.
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += IsContinuation(c) ? 0 : 1;
  return n;
}

void PopCodePoint(std::string& s) {
  while (!s.empty() && IsContinuation(static_cast<unsigned char>(s.back()))) s.pop_back();
  if (!s.empty()) s.pop_back();
}

// The field holds the capture, so it reads its own keys past it.
bool FieldKeyDown(Key key) {
  const bool captured = Input::keysCaptured();
  Input::SetKeysCaptured(false);
  const bool down = Input::GetKeyDown(key);
  Input::SetKeysCaptured(captured);
  return down;
}
}  // namespace

void UIInput::Fire(std::vector<std::function<void()>>& handlers) {
  UIInput* before = current;
  current = this;
  // A copy, so a handler may add or remove handlers. The previous current is put back afterwards
  // because a handler can fire another field's events.
  auto copy = handlers;
  for (auto& h : copy) h();
  current = before;
}

void UIInput::SetValue(const std::string& v) {
  // An equal value fires nothing, which also ends the recursion when a handler sets the same value
  // again.
  if (v == m_value) return;
  m_value = v;
  if (!isSelected()) SaveToSettings(m_value);
  UpdateLabel();
  Fire(onChange);
}

void UIInput::SetDefaultText(const std::string& text) {
  defaultText = text;
  UpdateLabel();
}

void UIInput::SaveToSettings(const std::string& v) const {
  SettingsStore* store = SettingsStore::current();
  if (savedAs.empty() || !store) return;
  if (v.empty())
    store->DeleteKey(savedAs);
  else
    store->SetString(savedAs, v);
}

void UIInput::SetSelected(bool selected) {
  if (selected == isSelected()) return;
  UICamera::SetSelectedObject(selected ? node() : nullptr);
  // Without a camera to tell, the field switches itself.
  if (selected != isSelected()) OnSelect(selected);
}

void UIInput::OnSelect(bool selected) {
  if (selected) {
    // The old field lets go first; its call clears selection, which is then set to this one.
    if (selection && selection != this) selection->OnSelect(false);
    selection = this;
    m_capturing = true;
    Input::SetKeysCaptured(true);
  } else if (selection == this) {
    selection = nullptr;
  }
  UpdateLabel();
}

void UIInput::Submit() {
  // The handlers run before saving, so a value they change is the one stored.
  Fire(onSubmit);
  SaveToSettings(m_value);
  if (SettingsStore* store = SettingsStore::current(); store && !savedAs.empty()) store->Save();
}

void UIInput::Start() {
  if (SettingsStore* store = SettingsStore::current(); store && !savedAs.empty() && store->HasKey(savedAs))
    m_value = store->GetString(savedAs);
  UpdateLabel();
}

void UIInput::Update() {
  if (!isSelected()) return;
  // Edits gather in a copy, so several characters typed in one frame fire onChange once.
  std::string v = m_value;
  for (unsigned char c : Input::inputString()) {
    if (c < 0x20 || c == 0x7f) continue;
    // The limit is tested only at the start of a character, so the remaining bytes of the last one
    // allowed still get in.
    if (characterLimit > 0 && !IsContinuation(c) && CodePoints(v) >= static_cast<size_t>(characterLimit)) break;
    v += static_cast<char>(c);
  }
  // A code point cut short by the limit is dropped whole.
  if (characterLimit > 0)
    while (!v.empty() && (static_cast<unsigned char>(v.back()) & 0xC0) == 0xC0) v.pop_back();
  if (FieldKeyDown(Key::Backspace)) PopCodePoint(v);
  if (v != m_value) {
    m_value = v;
    UpdateLabel();
    Fire(onChange);
  }
  if (FieldKeyDown(Key::Return)) {
    Submit();
    SetSelected(false);
  } else if (FieldKeyDown(Key::Escape)) {
    // Escape keeps the typed text but does not submit it.
    SetSelected(false);
  }
}

// The keys of the frame that took the focus away are not given to the scene either.
void UIInput::LateUpdate() {
  if (m_capturing && !isSelected()) {
    m_capturing = false;
    // If another field has taken the selection, the capture now belongs to it.
    if (!selection) Input::SetKeysCaptured(false);
  }
}

void UIInput::OnDisable() {
  if (isSelected()) SetSelected(false);
  // Released here because a disabled field gets no LateUpdate to do it.
  if (m_capturing && !selection) Input::SetKeysCaptured(false);
  m_capturing = false;
}

void UIInput::UpdateLabel() {
  if (!label) return;
  if (m_value.empty() && !isSelected()) {
    label->text = defaultText;
    label->color = defaultColor;
  } else {
    label->text = isSelected() ? m_value + caret : m_value;
    label->color = activeTextColor;
  }
}

}  // namespace engine

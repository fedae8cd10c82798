#pragma once
// A one-line text field. A press on it gives it focus (the UI camera's selected object); while
// focused it takes the typed text of each frame, Backspace removes the last character, Return
// submits and Escape gives the focus up, and key presses do not reach the scene. With
// `savedAs` set the value lives in the settings store: loaded at start, written when set while
// unfocused and on submit; an empty value deletes the key. Empty and unfocused, the label
// shows the default text.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/ISelectHandler.h"

namespace engine {

class UILabel;

class UIInput : public Component, public ISelectHandler {
 public:
  UILabel* label = nullptr;
  std::string defaultText;
  Color defaultColor{0.6f, 0.6f, 0.6f, 1};
  Color activeTextColor = Color::white();
  std::string savedAs;
  int characterLimit = 0;  // code points; 0: no limit
  std::string caret = "|";
  std::vector<std::function<void()>> onSubmit;
  std::vector<std::function<void()>> onChange;

  // The focused field, or null; the one whose handlers run.
  static UIInput* selection;
  static UIInput* current;

  const std::string& value() const { return m_value; }
  void SetValue(const std::string& v);
  // Changes the text shown while the field is empty and unfocused, and shows it at once.
  void SetDefaultText(const std::string& text);
  bool isSelected() const { return selection == this; }
  void SetSelected(bool selected);
  void Submit();
  void SaveToSettings(const std::string& v) const;

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnSelect(bool selected) override;

 private:
  void UpdateLabel();
  void Fire(std::vector<std::function<void()>>& handlers);
  std::string m_value;
  bool m_capturing = false;
};

}  // namespace engine

/*
 * Gathers key and text events between frames and presents them as one steady state per frame. The
 * Queue calls only collect; BeginFrame publishes what they collected, so readers see the same
 * answer throughout a frame. Capturing hides keys from the readers while the sets underneath keep
 * being updated.
 */
#include "platform/core/Input.h"

#include <cstdlib>

#include <cctype>
#include <utility>

namespace engine {

Key KeyFromName(std::string_view name) {
  std::string n;
  for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const std::pair<const char*, Key> named[] = {
      {"escape", Key::Escape}, {"back", Key::Back}, {"return", Key::Return}, {"enter", Key::Return},
      {"space", Key::Space}, {"backspace", Key::Backspace}, {"delete", Key::Delete}, {"tab", Key::Tab},
      {"up", Key::Up}, {"down", Key::Down}, {"left", Key::Left}, {"right", Key::Right},
      {"leftshift", Key::LeftShift}, {"rightshift", Key::RightShift}, {"leftcontrol", Key::LeftControl},
      {"rightcontrol", Key::RightControl}};
  for (auto& [text, key] : named)
    if (n == text) return key;
  // Relies on the letters, and below on the digits and function keys, standing in unbroken order
  // in Key: "c" gives Key::A + 2, "f12" gives Key::F1 + 11.
  if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (n[0] - 'a'));
  if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + (n[0] - '0'));
  if (n.size() == 6 && n.starts_with("alpha") && std::isdigit(static_cast<unsigned char>(n[5])))
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + (n[5] - '0'));
  if ((n.size() == 2 || n.size() == 3) && n[0] == 'f') {
    const int f = std::atoi(n.c_str() + 1);
    if (f >= 1 && f <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + f - 1);
  }
  return Key::None;
}

bool Input::GetKeyDown(Key key) { return !s_captured && s_down.count(key) > 0; }
bool Input::GetKey(Key key) { return !s_captured && s_held.count(key) > 0; }
void Input::QueueKeyDown(Key key) { s_queuedDown.insert(key); }
void Input::QueueKeyUp(Key key) { s_queuedUp.insert(key); }

void Input::BeginFrame() {
  // Replaces the whole set, so a press counts as down for one frame only.
  s_down = s_queuedDown;
  for (Key k : s_queuedDown) s_held.insert(k);
  // Releases come after presses: a tap that starts and ends between two frames shows in GetKeyDown
  // but not in GetKey.
  for (Key k : s_queuedUp) s_held.erase(k);
  s_queuedDown.clear();
  s_queuedUp.clear();
  s_text = std::move(s_queuedText);
  // A moved-from string has no guaranteed content, so it is emptied explicitly.
  s_queuedText.clear();
}

void Input::Reset() {
  s_queuedDown.clear();
  s_queuedUp.clear();
  s_down.clear();
  s_held.clear();
  s_captured = false;
  s_text.clear();
  s_queuedText.clear();
}

void Input::SetKeysCaptured(bool captured) { s_captured = captured; }
bool Input::keysCaptured() { return s_captured; }

}  // namespace engine

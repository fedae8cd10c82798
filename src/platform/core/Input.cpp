#include "platform/core/Input.h"

namespace engine {

bool Input::GetKeyDown(Key key) { return !s_captured && s_down.count(key) > 0; }
bool Input::GetKey(Key key) { return !s_captured && s_held.count(key) > 0; }
void Input::QueueKeyDown(Key key) { s_queuedDown.insert(key); }
void Input::QueueKeyUp(Key key) { s_queuedUp.insert(key); }

void Input::BeginFrame() {
  s_down = s_queuedDown;
  for (Key k : s_queuedDown) s_held.insert(k);
  for (Key k : s_queuedUp) s_held.erase(k);
  s_queuedDown.clear();
  s_queuedUp.clear();
}

void Input::Reset() {
  s_queuedDown.clear();
  s_queuedUp.clear();
  s_down.clear();
  s_held.clear();
  s_captured = false;
}

void Input::SetKeysCaptured(bool captured) { s_captured = captured; }
bool Input::keysCaptured() { return s_captured; }

}  // namespace engine

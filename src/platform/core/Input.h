#pragma once
// Keys pressed in the current frame, as the engine gathered them from the window or a test.
#include <set>
#include <string>
#include <string_view>

namespace engine {

enum class Key {
  None, Escape, Back, Return, Space, Backspace, Delete, Tab,
  Up, Down, Left, Right,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, RightShift, LeftControl, RightControl,
};

// "escape", "a", "f1", "alpha5", "up"... (case-insensitive); Key::None for an unknown name.
Key KeyFromName(std::string_view name);

class Input {
 public:
  // Pressed during this frame (the back key of the game is Escape, or Back on Android).
  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);  // held
  // Escape on a keyboard, the back key on Android.
  static bool GetBackKeyDown() { return GetKeyDown(Key::Escape) || GetKeyDown(Key::Back); }
  // The engine calls these; tests may too.
  static void QueueKeyDown(Key key);
  static void QueueKeyUp(Key key);
  // Text typed during this frame (UTF-8), for focused text fields.
  static const std::string& inputString() { return s_text; }
  static void QueueText(const std::string& utf8) { s_queuedText += utf8; }
  static void BeginFrame();  // moves queued presses into "this frame"
  static void Reset();
  // While a text field has focus, key presses do not reach the scene.
  static void SetKeysCaptured(bool captured);
  static bool keysCaptured();

 private:
  static inline std::set<Key> s_queuedDown, s_queuedUp, s_down, s_held;
  static inline bool s_captured = false;
  static inline std::string s_text, s_queuedText;
};

}  // namespace engine

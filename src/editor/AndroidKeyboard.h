#pragma once
// Bridge to the app's native on-screen keyboard on Android (a Java class of the app's native
// side, called through SDL's JNI access). Nothing on the desktop has or calls it.
#ifdef __ANDROID__
#include <string>

namespace firelane {

class AndroidKeyboard {
 public:
  static void Open(int keyboardType);
  static void Close();
  static bool IsDone();
  static bool IsCanceled();
  static bool IsValid();
  static bool IsVisible();
  static std::string Text();
  static bool IsOpened() { return _IsOpend; }
  static bool IsClosed() { return _IsClosed; }

 private:
  static constexpr const char* _className = "com.brenvo.tolvask.AndroidKeyboard";
  static constexpr const char* _methodOpen = "open";
  static constexpr const char* _methodClose = "close";
  static constexpr const char* _methodIsDone = "isDone";
  static constexpr const char* _methodIsCanceled = "isCanceled";
  static constexpr const char* _methodIsValid = "isValid";
  static constexpr const char* _methodIsVisible = "isVisible";
  static constexpr const char* _methodGetText = "getText";
  static inline bool _IsOpend = false;
  static inline bool _IsClosed = true;
};

}  // namespace firelane
#endif

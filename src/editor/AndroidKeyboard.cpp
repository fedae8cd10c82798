/*
 * Calls static methods of a Java class through JNI and turns failures into C++ exceptions. A call
 * builds a ClassRef, which finds the class, looks the method up by name and signature, and after
 * the call checks for a Java exception before the result is used. Nothing is cached between calls.
 */
#include "editor/AndroidKeyboard.h"

#ifdef __ANDROID__
#include <SDL2/SDL_system.h>
#include <jni.h>

#include <stdexcept>
#include <string>

namespace firelane {
namespace {

// The class handle for one call, released on every path out, a failed call included; a Java
// exception raised by the call is passed on after the release.
class ClassRef {
 public:
  explicit ClassRef(const char* name) : m_env(static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv())) {
    if (!m_env) throw std::runtime_error("[AndroidKeyboard] no JNI environment");
    std::string path(name);  // JNI names classes with slashes
    for (char& ch : path)
      if (ch == '.') ch = '/';
    m_class = m_env->FindClass(path.c_str());
    if (!m_class) {
      // FindClass leaves a Java exception pending, and most JNI calls are forbidden until it is
      // cleared. The destructor does not run after this throw, but there is no handle to release
      // either.
      m_env->ExceptionClear();
      throw std::runtime_error(std::string("[AndroidKeyboard] class not found: ") + name);
    }
  }
  ~ClassRef() {
    if (m_class) m_env->DeleteLocalRef(m_class);
  }
  // A copy would delete the same local reference twice.
  ClassRef(const ClassRef&) = delete;
  ClassRef& operator=(const ClassRef&) = delete;

  jmethodID Method(const char* name, const char* signature) {
    jmethodID m = m_env->GetStaticMethodID(m_class, name, signature);
    // A failed lookup also leaves a Java exception pending, which Raise clears.
    if (!m) Raise(name);
    return m;
  }
  void Check(const char* name) {
    if (m_env->ExceptionCheck()) Raise(name);
  }
  JNIEnv* env() const { return m_env; }
  jclass cls() const { return m_class; }

 private:
  [[noreturn]] void Raise(const char* name) {
    m_env->ExceptionClear();
    throw std::runtime_error(std::string("[AndroidKeyboard] call failed: ") + name);
  }
  JNIEnv* m_env;
  jclass m_class = nullptr;
};

bool CallBool(const char* className, const char* method) {
  ClassRef c(className);
  // "()Z" means no arguments and a boolean result; r has no meaning until Check has passed.
  const jboolean r = c.env()->CallStaticBooleanMethod(c.cls(), c.Method(method, "()Z"));
  c.Check(method);
  return r == JNI_TRUE;
}

}  // namespace

void AndroidKeyboard::Open(int keyboardType) {
  ClassRef c(_className);
  // "(I)V" takes one int and returns nothing; it must match the Java declaration exactly or the
  // lookup fails.
  c.env()->CallStaticVoidMethod(c.cls(), c.Method(_methodOpen, "(I)V"), static_cast<jint>(keyboardType));
  c.Check(_methodOpen);
}

void AndroidKeyboard::Close() {
  ClassRef c(_className);
  c.env()->CallStaticVoidMethod(c.cls(), c.Method(_methodClose, "()V"));
  c.Check(_methodClose);
}

bool AndroidKeyboard::IsDone() { return CallBool(_className, _methodIsDone); }
bool AndroidKeyboard::IsCanceled() { return CallBool(_className, _methodIsCanceled); }
bool AndroidKeyboard::IsValid() { return CallBool(_className, _methodIsValid); }
bool AndroidKeyboard::IsVisible() { return CallBool(_className, _methodIsVisible); }

std::string AndroidKeyboard::Text() {
  ClassRef c(_className);
  auto* s = static_cast<jstring>(c.env()->CallStaticObjectMethod(c.cls(), c.Method(_methodGetText, "()Ljava/lang/String;")));
  c.Check(_methodGetText);
  // A null Java string reads as empty text.
  if (!s) return {};
  const char* utf = c.env()->GetStringUTFChars(s, nullptr);
  // Copied before the release, which ends the life of utf. The bytes are JNI's modified UTF-8.
  std::string out = utf ? utf : "";
  if (utf) c.env()->ReleaseStringUTFChars(s, utf);
  // Freed at once, because a local reference otherwise lasts until native code returns to Java.
  c.env()->DeleteLocalRef(s);
  return out;
}

}  // namespace firelane
#endif

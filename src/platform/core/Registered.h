#pragma once
// The one way to hold a process-wide single instance (a manager component, the settings store,
// a platform service): a pointer slot that registers itself, so Registered<>::ClearAll() empties
// every slot at once, between tests or scenes, with nothing reset by hand.
#include <vector>

namespace engine {

class RegisteredSlot {
 public:
  // Every slot of the process back to empty.
  static void ClearAll();

 protected:
  RegisteredSlot();
  ~RegisteredSlot() = default;
  virtual void Clear() = 0;

 private:
  static std::vector<RegisteredSlot*>& All();
};

template <class T>
class Registered final : public RegisteredSlot {
 public:
  Registered() = default;
  Registered(const Registered&) = delete;
  Registered& operator=(const Registered&) = delete;
  Registered& operator=(T* p) {
    m_ptr = p;
    return *this;
  }
  operator T*() const { return m_ptr; }
  T* operator->() const { return m_ptr; }
  T& operator*() const { return *m_ptr; }

 private:
  void Clear() override { m_ptr = nullptr; }
  T* m_ptr = nullptr;
};

}  // namespace engine

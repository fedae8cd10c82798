#pragma once
// Waiting routines as C++20 coroutines. A routine is written as a member returning Routine
// and started by its component (StartRoutine(CoShowHint())); it runs at once up to its first
// wait, and the scene resumes it once per frame when its wait is over.
#include "platform/core/Coroutine.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Component;

struct NextFrame {};
struct WaitSeconds {
  float seconds;
};
struct WaitSecondsRealtime {
  float seconds;
};
struct WaitUntil {
  std::function<bool()> predicate;
};
struct EndOfFrame {};

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, Until, EndOfFrame, Child };

class Routine {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    coro::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;        // target time of a seconds wait
    int frame = 0;           // frame in which the routine suspended
    uint64_t pass = 0;       // scheduler pass in which it suspended
    std::function<bool()> predicate;
    Handle child;            // the routine this one is waiting for
    Handle continuation;     // the routine waiting for this one
    std::exception_ptr exception;
    bool done = false;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    coro::suspend_always await_transform(NextFrame);
    coro::suspend_always await_transform(WaitSeconds w);
    coro::suspend_always await_transform(WaitSecondsRealtime w);
    coro::suspend_always await_transform(WaitUntil w);
    coro::suspend_always await_transform(EndOfFrame);
    struct RoutineChildAwaiter await_transform(Routine&& child);

   private:
    void Mark(WaitKind kind);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(m_handle); }
  bool done() const { return !m_handle || m_handle.promise().done; }
  Handle handle() const { return m_handle; }

  // The innermost routine of a chain of awaited routines: the one whose wait counts.
  Handle Leaf() const;
  // Resumes the innermost routine. Returns false once the whole chain has ended.
  bool Resume();
  // Scheduler bookkeeping: the pass counter is advanced once per resumption pass.
  static uint64_t currentPass();
  static void BeginPass();

 private:
  friend struct RoutineChildAwaiter;
  explicit Routine(Handle h) : m_handle(h) {}
  Handle m_handle;
};

// `co_await CoOther()` inside a routine: the other routine starts at once and this one
// continues, in the same frame, when it ends.
struct RoutineChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.m_handle; }
  coro::coroutine_handle<> await_suspend(Routine::Handle parent) noexcept;
  void await_resume();
};

// Identifies a started routine for StopRoutine; 0 is "no routine".
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine

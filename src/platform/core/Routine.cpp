/*
 * Implements the waiting side of routines: a co_await on a wait records in the promise what is
 * awaited and when, then suspends. Awaiting another routine links parent and child and jumps
 * straight into the child; when that ends, control jumps back to the parent. The scene inspects
 * the innermost routine's record and calls Resume when its wait is over. Destroying a Routine
 * destroys its frame, and with it a child held there.
 */
#include "platform/core/Routine.h"

#include "platform/core/Time.h"

namespace engine {
namespace {
uint64_t g_pass = 1;
}

uint64_t Routine::currentPass() { return g_pass; }
void Routine::BeginPass() { ++g_pass; }

void Routine::promise_type::Mark(WaitKind kind) {
  wait = kind;
  frame = Time::frameCount;
  // Lets the scheduler skip a routine that suspended again during the same pass.
  pass = g_pass;
}

coro::suspend_always Routine::promise_type::await_transform(NextFrame) {
  Mark(WaitKind::NextFrame);
  return {};
}
coro::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  Mark(WaitKind::Seconds);
  until = Time::timeAsDouble + static_cast<double>(w.seconds);
  return {};
}
coro::suspend_always Routine::promise_type::await_transform(WaitSecondsRealtime w) {
  Mark(WaitKind::SecondsRealtime);
  until = Time::realtimeAsDouble + static_cast<double>(w.seconds);
  return {};
}
coro::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  Mark(WaitKind::Until);
  predicate = std::move(w.predicate);
  return {};
}
coro::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
  Mark(WaitKind::EndOfFrame);
  return {};
}
RoutineChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
  return RoutineChildAwaiter{std::move(child)};
}

coro::coroutine_handle<> RoutineChildAwaiter::await_suspend(Routine::Handle parent) noexcept {
  auto& p = parent.promise();
  p.wait = WaitKind::Child;
  p.child = child.m_handle;
  child.m_handle.promise().continuation = parent;
  // The child starts now, in this frame, as a nested start does.
  return child.m_handle;
}

void RoutineChildAwaiter::await_resume() {
  if (!child.m_handle) return;
  auto ex = child.m_handle.promise().exception;
  // Rethrown inside the parent, at its co_await, where it can be caught.
  if (ex) std::rethrow_exception(ex);
}

coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  p.done = true;
  if (p.continuation) {
    auto parent = p.continuation;
    // Unlink first: otherwise Leaf would still lead to the finished child once the parent waits
    // again.
    parent.promise().child = {};
    parent.promise().wait = WaitKind::None;
    return parent;
  }
  return coro::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (m_handle) m_handle.destroy();
    m_handle = std::exchange(o.m_handle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (m_handle) m_handle.destroy();
}

Routine::Handle Routine::Leaf() const {
  Handle h = m_handle;
  while (h && h.promise().child) h = h.promise().child;
  return h;
}

bool Routine::Resume() {
  if (done()) return false;
  Handle leaf = Leaf();
  leaf.resume();
  // A child that ends passes control to its parent within this one resume, so the outermost
  // routine is asked.
  return !done();
}

}  // namespace engine

/*
 * Exercises coroutines that components start with StartRoutine and suspend by awaiting a frame, a
 * time, a condition or another routine. A routine runs at once up to its first wait; after that
 * Step advances the frames and the scene resumes those that are due. The tests read the outcome
 * from a journal, which shows the routines' order beside Update and LateUpdate, or from fields,
 * the log and the counts of running routines.
 */
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {

using Routines = testsupport::EngineTest;

// A component whose routines write into a journal, beside its own Update and LateUpdate.
struct Script : Component {
  // Borrowed from the test body, whose vector is gone before the fixture takes the scene down. A
  // callback that runs on destruction must therefore not write here.
  std::vector<std::string>* j;
  std::string id;
  Script(std::vector<std::string>* journal, std::string name) : j(journal), id(std::move(name)) {}
  void Update() override { j->push_back(id + ".Update"); }
  void LateUpdate() override { j->push_back(id + ".LateUpdate"); }

  // Needs n + 1 runs to finish. CoFrames(2) writes co0 when started, co1 in the next frame and
  // coEnd in the one after.
  Routine CoFrames(int n) {
    for (int i = 0; i < n; ++i) {
      j->push_back(id + ".co" + std::to_string(i));
      co_await NextFrame{};
    }
    j->push_back(id + ".coEnd");
  }
  Routine CoEndOfFrame() {
    co_await EndOfFrame{};
    j->push_back(id + ".endOfFrame");
  }
  // Both kinds of wait report on the unscaled clock, so their finishing times can be compared
  // directly. The target of doneAt must stay alive until the wait is over.
  Routine CoWait(float s, bool realtime, float* doneAt) {
    if (realtime)
      co_await WaitSecondsRealtime{s};
    else
      co_await WaitSeconds{s};
    *doneAt = Time::unscaledTime;
  }
  Routine CoChild() {
    j->push_back(id + ".child.begin");
    co_await NextFrame{};
    j->push_back(id + ".child.end");
  }
  // Awaiting the child directly suspends this routine until the child has ended, with no
  // StartRoutine call for the child.
  Routine CoParent() {
    j->push_back(id + ".parent.begin");
    co_await CoChild();
    j->push_back(id + ".parent.after");
  }
};

TEST_F(Routines, RunAtOnceToFirstWaitThenResumeAfterUpdateInStartOrder) {
  std::vector<std::string> j;
  auto* a = scene().CreateNode("a")->AddComponent<Script>(&j, "a");
  auto* b = scene().CreateNode("b")->AddComponent<Script>(&j, "b");
  Step();
  j.clear();
  // b is started first although a was created first, so the journal can tell start order from
  // creation order.
  b->StartRoutine(b->CoFrames(2));
  a->StartRoutine(a->CoFrames(2));
  EXPECT_EQ(j, (std::vector<std::string>{"b.co0", "a.co0"}));
  j.clear();
  Step();
  // Updates of every component, then routines in the order they were started, then LateUpdate.
  EXPECT_EQ(j, (std::vector<std::string>{"a.Update", "b.Update", "b.co1", "a.co1", "a.LateUpdate", "b.LateUpdate"}));
  j.clear();
  Step();
  EXPECT_EQ(j, (std::vector<std::string>{"a.Update", "b.Update", "b.coEnd", "a.coEnd", "a.LateUpdate", "b.LateUpdate"}));
  EXPECT_EQ(a->runningRoutineCount(), 0u);
}

TEST_F(Routines, RoutineStartedDuringUpdateWaitsForTheNextFrame) {
  std::vector<std::string> j;
  struct Starter : Script {
    using Script::Script;
    bool started = false;
    // Replaces the journal entry of the base Update, and the flag keeps it to a single routine.
    void Update() override {
      if (!started) StartRoutine(CoFrames(1));
      started = true;
    }
  };
  scene().CreateNode("s")->AddComponent<Starter>(&j, "s");
  Step();
  // The routine pass comes after Update in this same frame but must skip a routine that has only
  // just begun to wait. Otherwise s.coEnd would already stand before s.LateUpdate.
  EXPECT_EQ(j, (std::vector<std::string>{"s.co0", "s.LateUpdate"}));
  j.clear();
  Step();
  EXPECT_EQ(j, (std::vector<std::string>{"s.coEnd", "s.LateUpdate"}));
}

TEST_F(Routines, EndOfFrameResumesInTheSameFrameAfterLateUpdateAndDraw) {
  std::vector<std::string> j;
  auto* a = scene().CreateNode("a")->AddComponent<Script>(&j, "a");
  // The draw hook is registered before the other one but must fire after it: the phase decides the
  // order, not the registration.
  engine.AddHook(FramePhase::Draw, [&] { j.push_back("draw"); });
  engine.AddHook(FramePhase::AfterLateUpdate, [&] { j.push_back("afterLate"); });
  Step();
  j.clear();
  a->StartRoutine(a->CoEndOfFrame());
  Step();
  EXPECT_EQ(j, (std::vector<std::string>{"a.Update", "a.LateUpdate", "afterLate", "draw", "a.endOfFrame"}));
}

TEST_F(Routines, DeactivatingTheNodeStopsRoutinesDisablingTheComponentDoesNot) {
  std::vector<std::string> j;
  Node* n = scene().CreateNode("a");
  auto* a = n->AddComponent<Script>(&j, "a");
  // Five rounds are more than the test uses up, so the routine is still waiting when the node is
  // deactivated.
  a->StartRoutine(a->CoFrames(5));
  a->SetEnabled(false);
  Step();
  EXPECT_EQ(j, (std::vector<std::string>{"a.co0", "a.co1"}));  // disabled: no Update, routine runs
  a->SetEnabled(true);
  n->SetActive(false);
  // No frame has run since SetActive(false), so deactivation itself ends the routines.
  EXPECT_EQ(a->runningRoutineCount(), 0u);
  n->SetActive(true);
  j.clear();
  // A routine that had survived would write co2, co3 and co4 in these three frames.
  Step(3);
  // Nothing resumes it after reactivation.
  for (auto& line : j) EXPECT_EQ(line.find(".co"), std::string::npos) << line;
}

TEST_F(Routines, DestroyingTheNodeEndsItsRoutinesAndRunsTheirDestructors) {
  // Counts how often a routine's locals are destroyed, through a pointer because the guard itself
  // disappears with them.
  struct Guard {
    int* count;
    ~Guard() { ++*count; }
  };
  struct Holder : Component {
    int destroyed = 0;
    Routine CoHold() {
      Guard g{&destroyed};
      // Far longer than the test runs, so the guard can only be destroyed by tearing down the
      // suspended routine.
      co_await WaitSeconds{100};
    }
  };
  Node* n = scene().CreateNode("h");
  auto* h = n->AddComponent<Holder>();
  int* counter = &h->destroyed;
  h->StartRoutine(h->CoHold());
  Step();
  // The routine's locals are torn down while the component still exists.
  int seen = -1;
  // Looks at the counter from within the node's destruction and copies it to a local of the test,
  // since the counter goes away with its Holder. Seeing 1 means the routine was ended before this
  // OnDestroy ran.
  struct Probe : Component {
    int* src;
    int* out;
    void OnDestroy() override { *out = *src; }
  };
  auto* probe = n->AddComponent<Probe>();
  probe->src = counter;
  probe->out = &seen;
  scene().DestroyImmediate(n);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(scene().routineCount(), 0u);
}

TEST_F(Routines, WaitSecondsFollowsTimeScaleRealtimeIgnoresIt) {
  std::vector<std::string> j;
  auto* a = scene().CreateNode("a")->AddComponent<Script>(&j, "a");
  Time::timeScale = 0.5f;
  float scaledDone = -1, realDone = -1;
  a->StartRoutine(a->CoWait(1.0f, false, &scaledDone));
  a->StartRoutine(a->CoWait(1.0f, true, &realDone));
  // At 1/60 s a frame this is 59/60 of a real second, one frame short of the realtime wait.
  Step(59);
  EXPECT_LT(realDone, 0);
  Step(1);
  EXPECT_NEAR(realDone, 1.0f, 1e-4);  // one real second, frame 60
  EXPECT_LT(scaledDone, 0);
  // At half speed a frame adds 1/120 s of game time, so the scaled wait needs 120 frames. This
  // brings the total to 119.
  Step(59);
  EXPECT_LT(scaledDone, 0);
  Step(1);
  EXPECT_NEAR(scaledDone, 2.0f, 1e-4);  // one game second at half speed: two real seconds
}

TEST_F(Routines, WaitUntilChecksOncePerFrame) {
  struct Waiter : Component {
    bool flag = false;
    int resumedFrame = -1;
    Routine CoWait() {
      // The condition reads a member through this, which holds because a routine does not outlive
      // its component.
      co_await WaitUntil{[this] { return flag; }};
      resumedFrame = Time::frameCount;
    }
  };
  auto* w = scene().CreateNode("w")->AddComponent<Waiter>();
  // The condition is already true at the start, and the routine must still suspend until the next
  // frame.
  w->flag = true;
  w->StartRoutine(w->CoWait());
  EXPECT_EQ(w->resumedFrame, -1);  // never in the frame it was started
  Step();
  EXPECT_EQ(w->resumedFrame, 1);
}

TEST_F(Routines, AwaitedChildRunsNestedAndParentContinuesInTheSameFrame) {
  std::vector<std::string> j;
  auto* a = scene().CreateNode("a")->AddComponent<Script>(&j, "a");
  // Keeps Update and LateUpdate out of the journal. Starting a routine needs an active node, not
  // an enabled component.
  a->SetEnabled(false);
  a->StartRoutine(a->CoParent());
  EXPECT_EQ(j, (std::vector<std::string>{"a.parent.begin", "a.child.begin"}));
  Step();
  // The child's end and the parent's continuation fall into one frame; nesting costs no extra
  // frame.
  EXPECT_EQ(j, (std::vector<std::string>{"a.parent.begin", "a.child.begin", "a.child.end", "a.parent.after"}));
  EXPECT_EQ(scene().routineCount(), 0u);
}

TEST_F(Routines, StopRoutineAndStopAllFromInsideARoutine) {
  struct SelfStopper : Component {
    int ticks = 0;
    RoutineHandle other;
    Routine CoTick() {
      for (;;) {
        ++ticks;
        co_await NextFrame{};
      }
    }
    Routine CoStopAll() {
      co_await NextFrame{};
      StopAllRoutines();  // includes this very routine: it ends at its next suspension
      co_await NextFrame{};
      ticks = -1000;  // never reached
    }
  };
  auto* s = scene().CreateNode("s")->AddComponent<SelfStopper>();
  auto h = s->StartRoutine(s->CoTick());
  Step(2);
  // One tick when the routine was started and one for each of the two frames.
  EXPECT_EQ(s->ticks, 3);
  s->StopRoutine(h);
  Step(2);
  EXPECT_EQ(s->ticks, 3);
  s->StartRoutine(s->CoTick());
  // Started after the ticking routine and so resumed after it. Ticks go from 3 to 4 at the start
  // and to 5 in the first frame, and then both routines are stopped. In the other order the count
  // would stay at 4.
  s->StartRoutine(s->CoStopAll());
  Step(3);
  EXPECT_EQ(s->runningRoutineCount(), 0u);
  EXPECT_EQ(s->ticks, 5);
}

TEST_F(Routines, StartingOnAnInactiveNodeIsRefusedAndLogged) {
  std::vector<std::string> j;
  Node* n = scene().CreateNode("off");
  auto* a = n->AddComponent<Script>(&j, "a");
  n->SetActive(false);
  // The argument is evaluated before StartRoutine can refuse it, so the empty journal also shows
  // that calling a routine only creates it and does not run its body.
  EXPECT_FALSE(a->StartRoutine(a->CoFrames(1)));
  EXPECT_TRUE(j.empty());
  EXPECT_EQ(log.Count("cannot start a routine on inactive node"), 1);
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
  struct Thrower : Component {
    Routine CoThrow() {
      // Waiting first makes the exception rise while the scene resumes the routine, not inside
      // StartRoutine. Step must return normally all the same.
      co_await NextFrame{};
      throw std::runtime_error("boom");
    }
  };
  auto* t = scene().CreateNode("t")->AddComponent<Thrower>();
  t->StartRoutine(t->CoThrow());
  Step();
  EXPECT_EQ(log.Count("boom"), 1);
  EXPECT_EQ(t->runningRoutineCount(), 0u);
}

}  // namespace

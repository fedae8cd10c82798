/*
 * Drives nodes and components through a small scene and compares the callbacks they receive, in
 * exact order, with a written list. Recorder components append to a journal owned by the fixture,
 * so one vector shows the calls of several nodes interleaved. Step advances the engine by whole
 * frames, and the tests clear the journal between steps so that an expectation covers just what
 * came after. Other tests use small local components that keep what they saw in a field or behind
 * a pointer, for instantiation, deferred destruction, lookup, time and scene replacement.
 */
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {

// Records every callback into a shared journal, with its name.
struct Recorder : Component {
  // Borrowed, and written to as late as OnDestroy, so the vector must live longer than the
  // component.
  std::vector<std::string>* journal;
  std::string id;
  Recorder(std::vector<std::string>* j, std::string n) : journal(j), id(std::move(n)) {}
  void Note(const char* what) { journal->push_back(id + "." + what); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

// The journal outlives the scene: TearDown clears the scene while the journal still exists.
class Lifecycle : public testsupport::EngineTest {
 protected:
  // The journal is a member of this derived class and so is destroyed before the members of the
  // base class. A Recorder still in the scene at that point would write its OnDisable and
  // OnDestroy into a dead vector.
  void TearDown() override { engine.ResetScene(); }
  std::vector<std::string> j;
};

TEST_F(Lifecycle, AwakeAndOnEnableAtCreationStartBeforeFirstUpdate) {
  Node* n = scene().CreateNode("a");
  n->AddComponent<Recorder>(&j, "a");
  // Both calls are made inside AddComponent, before any frame. Start is held back until the next
  // frame, where it comes just ahead of the first Update.
  EXPECT_EQ(j, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  Step();
  EXPECT_EQ(j, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveNodeWakesOnlyWhenActivated) {
  Node* parent = scene().CreateNode("p");
  // The parent is switched off before the child gets its component, so even Awake is held back,
  // however many frames pass.
  parent->SetActive(false);
  Node* child = parent->AddChild("c");
  child->AddComponent<Recorder>(&j, "c");
  Step();
  EXPECT_TRUE(j.empty());
  // activeSelf is the node's own flag, which nobody cleared. activeInHierarchy also needs the
  // ancestors to be active.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  // Awake happens once in a component's life, while OnDisable and OnEnable repeat with each
  // toggle. No frame runs after the first activation, so Start is absent from the list.
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST_F(Lifecycle, ActivatingUnderInactiveParentOnlySetsLocalFlag) {
  Node* parent = scene().CreateNode("p");
  Node* child = parent->AddChild("c");
  // The child is held inactive twice, by its own flag and by its parent. Lifting one of the two
  // must not wake it; the callbacks come when the second goes.
  child->SetActive(false);
  child->AddComponent<Recorder>(&j, "c");
  parent->SetActive(false);
  child->SetActive(true);
  EXPECT_TRUE(j.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(Lifecycle, DisabledComponentGetsAwakeButNoStartOrUpdate) {
  Node* n = scene().CreateNode("a");
  {
    // Inside the scope the callbacks of a new component are held back. Without it AddComponent
    // would call OnEnable at once, before SetEnabled(false) could prevent it.
    Scene::BuildScope build(scene());
    auto* r = n->AddComponent<Recorder>(&j, "a");
    r->SetEnabled(false);
  }
  Step();
  EXPECT_EQ(j, (std::vector<std::string>{"a.Awake"}));
  // Start was postponed, not lost: it runs in the first frame that finds the component enabled.
  n->GetComponent<Recorder>()->SetEnabled(true);
  Step();
  EXPECT_EQ(j, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, TemplateFieldsAreSetBeforeAwake) {
  struct Reads : Component {
    int value = 0;
    // Starts at -1 so that failures can be told apart: -1 means Awake never ran, 0 means it ran
    // before the builder had set the value.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
  };
  Template tpl("thing", [](Node& root) {
    auto* r = root.AddComponent<Reads>();
    // The assignment follows AddComponent, yet Awake must already see 7, so instantiation has to
    // hold Awake back while this builder runs.
    r->value = 7;
    root.AddChild("part");
  });
  Node* made = scene().Instantiate(tpl, nullptr);
  EXPECT_EQ(made->GetComponent<Reads>()->seenInAwake, 7);
  EXPECT_NE(made->FindChild("part"), nullptr);
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  struct Killer : Component {
    Node* victim = nullptr;
    void Update() override {
      if (victim) scene()->Destroy(victim);
      // Clears the pointer so that destruction is requested once and the dead node is not touched
      // in a later frame.
      victim = nullptr;
    }
  };
  Node* k = scene().CreateNode("killer");
  Node* v = scene().CreateNode("victim");
  v->AddComponent<Recorder>(&j, "v");
  // This frame uses up Awake, OnEnable and Start, which leaves just the per-frame calls and the
  // destruction for the list below.
  Step();
  j.clear();
  k->AddComponent<Killer>()->victim = v;
  Step();
  // The victim still runs its Update and LateUpdate in the frame it was destroyed in.
  EXPECT_EQ(j, (std::vector<std::string>{"v.Update", "v.LateUpdate", "v.OnDisable", "v.OnDestroy"}));
  EXPECT_EQ(scene().Find("victim"), nullptr);
  j.clear();
  Step();
  EXPECT_TRUE(j.empty());
}

TEST_F(Lifecycle, DestroyImmediateRunsCallbacksNowForTheWholeSubtree) {
  Node* a = scene().CreateNode("a");
  a->AddComponent<Recorder>(&j, "a");
  a->AddChild("b")->AddComponent<Recorder>(&j, "b");
  j.clear();
  scene().DestroyImmediate(a);
  // The parent comes first, and each node finishes both calls before the next one begins.
  // OnDisable and OnDestroy are due although no frame ran and Start was never called.
  EXPECT_EQ(j, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
  EXPECT_EQ(scene().roots().size(), 0u);
  // Both components died before their Start was due; this frame has to pass without reaching for
  // them.
  Step();
}

TEST_F(Lifecycle, FindSkipsInactiveAndFindsByPathAndComponent) {
  Node* root = scene().CreateNode("Root");
  Node* panel = root->AddChild("Panel");
  panel->AddChild("Button");
  struct Marker : Component {};
  panel->AddComponent<Marker>();
  // A bare name matches at any depth, while a name with slashes is followed step by step from a
  // root node.
  EXPECT_EQ(scene().Find("Button"), panel->FindChild("Button"));
  EXPECT_EQ(scene().Find("Root/Panel/Button"), panel->FindChild("Button"));
  EXPECT_NE(scene().FindComponent<Marker>(), nullptr);
  // Button keeps its own active flag, but hiding Panel above it is enough to take it out of the
  // search.
  panel->SetActive(false);
  EXPECT_EQ(scene().Find("Button"), nullptr);
  EXPECT_EQ(scene().FindComponent<Marker>(), nullptr);
  EXPECT_NE(scene().FindComponent<Marker>(true), nullptr);
  EXPECT_NE(root->FindChild("Panel/Button"), nullptr);  // a child path includes inactive ones
}

TEST_F(Lifecycle, TransformsComposeThroughParents) {
  Node* p = scene().CreateNode("p");
  p->localPosition = {100, 50, 0};
  p->localScale = {2, 2, 1};
  p->localEulerAngles = {0, 0, 90};
  Node* c = p->AddChild("c");
  c->localPosition = {10, 0, 0};
  // Scale is applied first, then rotation, then translation: (10, 0) becomes (20, 0), turns by 90
  // degrees to (0, 20) and moves to (100, 70).
  const Vec3 w = c->position();
  EXPECT_NEAR(w.x, 100, 1e-3);
  EXPECT_NEAR(w.y, 70, 1e-3);
  const Vec3 back = p->InverseTransformPoint(w);
  EXPECT_NEAR(back.x, 10, 1e-3);
  EXPECT_NEAR(back.y, 0, 1e-3);
  // SetPosition takes a world position and has to solve for the local one: (-100, -50) relative to
  // the parent, turned back to (-50, 100), halved to (-25, 50).
  c->SetPosition({0, 0, 0});
  EXPECT_NEAR(c->position().x, 0, 1e-3);
  EXPECT_NEAR(c->position().y, 0, 1e-3);
}

TEST_F(Lifecycle, TimeScaleAndFixedStep) {
  struct Fixed : Component {
    int count = 0;
    void FixedUpdate() override { ++count; }
  };
  auto* f = scene().CreateNode("f")->AddComponent<Fixed>();
  // 0.8333 / 0.02 is 41.67, and the unfinished part of a step is not run.
  Step(50, 1.f / 60.f);  // 0.8333 s of game time: 41 fixed steps of 0.02
  EXPECT_EQ(f->count, 41);
  Time::timeScale = 0.5f;
  const float before = Time::time;
  const float unscaledBefore = Time::unscaledTime;
  Step(60, 1.f / 60.f);
  // Sixty frames of 1/60 s are one unscaled second, of which half counts as game time. The frame
  // count ignores the scale: 50 + 60 = 110.
  EXPECT_NEAR(Time::time - before, 0.5f, 1e-4);
  EXPECT_NEAR(Time::unscaledTime - unscaledBefore, 1.0f, 1e-4);
  EXPECT_EQ(Time::frameCount, 110);
}

}  // namespace

namespace {

using SceneChange = testsupport::EngineTest;

TEST_F(SceneChange, LoadSceneFromAComponentReplacesTheSceneAtTheEndOfTheFrame) {
  struct Loader : Component {
    // Points at a local of the test, because the component itself is gone by the time the result
    // is read.
    bool* destroyed;
    explicit Loader(bool* d) : destroyed(d) {}
    void Update() override {
      // This only requests the load, so the rest of the frame still runs on the old scene. The
      // request is repeated on every Update, but the component goes away with its scene after the
      // first.
      Engine::current()->LoadScene([](Engine& e) { e.scene().CreateNode("next"); });
    }
    void LateUpdate() override { node()->SetName("still here in this frame"); }
    void OnDestroy() override { *destroyed = true; }
  };
  bool destroyed = false;
  scene().CreateNode("first")->AddComponent<Loader>(&destroyed);
  Step();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(scene().Find("still here in this frame"), nullptr);
  ASSERT_NE(scene().Find("next"), nullptr);
  Step();  // the new scene runs on, and nothing loads again
  EXPECT_NE(scene().Find("next"), nullptr);
}

}  // namespace

/*
 * Turns queued touch, mouse and scroll events into calls on the handlers of UI nodes. QueueEvent
 * offers an event to the filters and stores it; once a frame, in the input phase, the main camera
 * drains the queue and hit-tests each event against the active colliders. Down, Move and Up share
 * one record per pointer id, which decides between drag and click, and the node pressed first
 * receives the whole gesture. The queue, filters, camera list and selection are shared by all
 * cameras, while touch records belong to one camera.
 */
#include "platform/ui/UICamera.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FrameActivity.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/ui/ISelectHandler.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIEventHandlers.h"
#include "platform/ui/UIRoot.h"

namespace engine {

UICamera* UICamera::current = nullptr;
MouseOrTouch* UICamera::currentTouch = nullptr;

namespace {
std::vector<TouchEvent>& Queue() {
  static std::vector<TouchEvent> q;
  return q;
}
std::vector<UICamera*>& Cameras() {
  static std::vector<UICamera*> list;
  return list;
}

// Tells every component of an active node that implements the handler.
template <class Handler, class Fn>
void Notify(Node* node, Fn fn) {
  if (!node || !node->activeInHierarchy()) return;
  // Handlers are gathered before the first call, so a handler that adds a component does not upset
  // the loop over components().
  std::vector<Handler*> targets;
  for (auto& c : node->components())
    if (auto* h = dynamic_cast<Handler*>(c.get())) targets.push_back(h);
  for (Handler* h : targets) fn(h);
}
}  // namespace

namespace {
// The selection is kept as an id plus its scene and looked up on each request, rather than held as
// a node pointer.
uint64_t g_selected = 0;
const Scene* g_selectedScene = nullptr;

// The selection names a scene; when that scene is freed (a scene change) the selection goes
// with it, or the next press would look the old node up in freed memory.
void ListenForSceneTeardown() {
  // The function-local static registers the listener once, at the first selection, however often
  // this is called.
  static const int listener = Scene::AddTeardownListener([](const Scene& s) {
    if (g_selectedScene == &s) {
      g_selected = 0;
      g_selectedScene = nullptr;
    }
  });
  (void)listener;
}
}  // namespace

Node* UICamera::selectedObject() {
  return g_selected && g_selectedScene ? g_selectedScene->NodeById(g_selected) : nullptr;
}

void UICamera::SetSelectedObject(Node* node) {
  Node* before = selectedObject();
  if (before == node) return;
  // Cleared before the old node is told, so selectedObject() returns null inside OnSelect(false);
  // inside OnSelect(true) it already returns the new node.
  g_selected = 0;
  g_selectedScene = nullptr;
  Notify<ISelectHandler>(before, [](ISelectHandler* h) { h->OnSelect(false); });
  if (!node) return;
  ListenForSceneTeardown();
  g_selected = node->id();
  g_selectedScene = node->scene();
  Notify<ISelectHandler>(node, [](ISelectHandler* h) { h->OnSelect(true); });
}

void UICamera::SyncWithScreen() {
  screenSize = {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
  // Without a scene or a UIRoot, the previous virtual height, scale and origin stay in force.
  if (!scene()) return;
  if (UIRoot* root = scene()->FindComponent<UIRoot>()) {
    virtualHeight = static_cast<float>(root->frameHeight());  // read once a frame by the root
    worldScale = root->node()->lossyScale().y;
    worldOrigin = root->node()->position();
  }
}

Vec2 UICamera::VirtualToScreen(Vec2 v) const {
  // Input has its origin at the top left. On a 1080 by 1920 screen with virtual height 960, k is 2
  // and vw is 540, so (270, 100) becomes (540, 200).
  const float k = virtualHeight > 0 ? screenSize.y / virtualHeight : 1.f;
  const float vw = screenSize.y > 0 ? virtualHeight * screenSize.x / screenSize.y : virtualHeight;
  return {screenSize.x * 0.5f + (v.x - vw * 0.5f) * k, v.y * k};
}

// The camera enabled earliest among those still enabled, or null when there is none.
UICamera* UICamera::main() { return Cameras().empty() ? nullptr : Cameras().front(); }

namespace {
std::vector<std::pair<int, std::function<bool(const TouchEvent&)>>>& Filters() {
  static std::vector<std::pair<int, std::function<bool(const TouchEvent&)>>> filters;
  return filters;
}
int s_nextFilter = 1;
}  // namespace

void UICamera::QueueEvent(const TouchEvent& e) {
  const auto filters = Filters();  // a copy: a filter may remove itself
  // The newest filter is asked first, and one that returns true swallows the event: older filters
  // and the queue never see it.
  for (auto it = filters.rbegin(); it != filters.rend(); ++it)
    if (it->second(e)) return;
  Queue().push_back(e);
}

int UICamera::AddTouchFilter(std::function<bool(const TouchEvent&)> filter) {
  Filters().emplace_back(s_nextFilter, std::move(filter));
  return s_nextFilter++;
}

void UICamera::RemoveTouchFilter(int id) {
  std::erase_if(Filters(), [id](const auto& f) { return f.first == id; });
}

void UICamera::ClearQueue() { Queue().clear(); }

void UICamera::OnEnable() {
  Cameras().push_back(this);
  if (Engine* eng = Engine::current())
    m_hook = eng->AddHook(FramePhase::Input, [this] {
      // Each camera has a hook, but only the main one drains the shared queue. When it is
      // disabled, the next in the list takes over without registering anything.
      if (main() == this) ProcessEvents();
    });
}

void UICamera::OnDisable() {
  std::erase(Cameras(), this);
  if (Engine* eng = Engine::current(); eng && m_hook) eng->RemoveHook(m_hook);
  m_hook = 0;
  // The polled touch may point into this camera's touches, which go now.
  for (auto& [id, t] : m_touches)
    if (currentTouch == &t) currentTouch = nullptr;
  m_touches.clear();
  if (current == this) {
    current = nullptr;
    currentTouch = nullptr;
  }
}

void UICamera::OnDestroy() {
  if (current == this) current = nullptr;
}

Vec3 UICamera::ScreenToWorldPoint(Vec2 s) const {
  // Converts screen pixels to virtual pixels and then to world units, flipping y. With a 1080 by
  // 1920 screen, virtual height 960, scale 1 and the origin at zero, k is 0.5 and the top centre
  // (540, 0) becomes (0, 480).
  const float k = (screenSize.y > 0 ? virtualHeight / screenSize.y : 1.f) * worldScale;
  return {worldOrigin.x + (s.x - screenSize.x * 0.5f) * k, worldOrigin.y + (screenSize.y * 0.5f - s.y) * k,
          worldOrigin.z};
}

Vec2 UICamera::WorldToScreenPoint(Vec3 w) const {
  // The inverse of ScreenToWorldPoint; the zero tests avoid a division by zero before the sizes
  // are known.
  const float vk = virtualHeight > 0 ? screenSize.y / virtualHeight : 1.f;
  const float k = worldScale != 0 ? vk / worldScale : vk;
  return {(w.x - worldOrigin.x) * k + screenSize.x * 0.5f, screenSize.y * 0.5f - (w.y - worldOrigin.y) * k};
}

Node* UICamera::Raycast(Vec2 screen) const {
  const Vec3 world = ScreenToWorldPoint(screen);
  UICollider* best = nullptr;
  int bestDepth = 0;
  // Equal depths: the collider enabled later lies on top, as it was built later.
  for (UICollider* c : UICollider::active()) {
    if (!c->isActiveAndEnabled() || !c->ContainsWorld(world)) continue;
    const int d = c->hitDepth();
    if (!best || d >= bestDepth) {
      best = c;
      bestDepth = d;
    }
  }
  return best ? best->node() : nullptr;
}

void UICamera::ProcessEvents() {
  // Refreshed before any hit test, so that events are mapped with this frame's screen size and
  // root.
  if (followScreen && scene() && scene()->FindComponent<UIRoot>()) SyncWithScreen();
  // Takes the whole batch out first; events queued by a handler wait for the next call instead of
  // extending this loop.
  auto events = std::move(Queue());
  Queue().clear();
  // A finger on the glass or anything it did this frame: the display's rate until it lifts.
  const bool touching = !m_touches.empty() || std::any_of(events.begin(), events.end(), [](const TouchEvent& e) {
    // Moves alone do not count, so a mouse hovering without a press does not request the full
    // rate.
    return e.phase != TouchEvent::Phase::Move;
  });
  if (touching) FrameActivity::Request(FrameDemand::Full);
  current = this;
  for (const TouchEvent& e : events) {
    switch (e.phase) {
      case TouchEvent::Phase::Down: Down(e); break;
      case TouchEvent::Phase::Move: Move(e); break;
      case TouchEvent::Phase::Up: Up(e); break;
      case TouchEvent::Phase::Scroll: Scroll(e); break;
    }
  }
  current = nullptr;
}

void UICamera::Down(const TouchEvent& e) {
  MouseOrTouch& t = m_touches[e.id];
  // Clears whatever an earlier press with the same id left, including its movement total and drag
  // state.
  t = MouseOrTouch{};
  t.id = e.id;
  t.mouse = e.mouse;
  t.pos = e.screen;
  t.pressTime = Time::unscaledTime;
  t.current = t.pressed = Raycast(e.screen);
  // Ids are stored beside the pointers so that Resolve can look the nodes up again at later
  // events.
  t.pressedId = t.currentId = t.pressed ? t.pressed->id() : 0;
  currentTouch = &t;
  // A press chooses the selected object first, so a field pressed is focused when it hears it.
  SetSelectedObject(t.pressed);
  Notify<IPressHandler>(t.pressed, [](IPressHandler* h) { h->OnPress(true); });
}

void UICamera::Move(const TouchEvent& e) {
  auto it = m_touches.find(e.id);
  if (it == m_touches.end()) return;  // hovering without a press
  MouseOrTouch& t = it->second;
  t.delta = e.screen - t.pos;
  t.pos = e.screen;
  t.totalDelta += t.delta;
  // Handlers or game code may have removed nodes since the last event, so the stored pointers are
  // renewed before use.
  Resolve(t);
  t.current = Raycast(e.screen);
  t.currentId = t.current ? t.current->id() : 0;
  currentTouch = &t;
  if (!t.pressed) return;
  const float dragThreshold = t.mouse ? mouseDragThreshold : touchDragThreshold;
  const float clickThreshold = t.mouse ? mouseClickThreshold : touchClickThreshold;
  // The total is the net shift from the press point. Moving back can shrink it again, but the
  // click stays cancelled for the rest of the gesture.
  if (t.totalDelta.magnitude() > clickThreshold) t.clickNotification = false;
  if (!t.dragStarted) {
    // A drag starts once the shift exceeds the threshold, or sooner if the pointer is no longer
    // over the pressed node.
    if (t.totalDelta.magnitude() <= dragThreshold && t.current == t.pressed) return;
    t.dragStarted = true;
    Notify<IDragHandler>(t.pressed, [](IDragHandler* h) { h->OnDragStart(); });
    // The first drag event carries the whole movement since the press.
    const Vec2 first = t.totalDelta;
    Notify<IDragHandler>(t.pressed, [first](IDragHandler* h) { h->OnDrag(first); });
    return;
  }
  const Vec2 d = t.delta;
  Notify<IDragHandler>(t.pressed, [d](IDragHandler* h) { h->OnDrag(d); });
}

void UICamera::Up(const TouchEvent& e) {
  auto it = m_touches.find(e.id);
  if (it == m_touches.end()) return;
  MouseOrTouch& t = it->second;
  // Movement that arrives with the release only updates the record; starting a drag and cancelling
  // a click are decided in Move.
  if (e.screen != t.pos) {
    t.delta = e.screen - t.pos;
    t.totalDelta += t.delta;
    t.pos = e.screen;
  }
  Resolve(t);
  t.current = Raycast(e.screen);
  currentTouch = &t;
  Node* pressed = t.pressed;
  if (t.dragStarted) Notify<IDragHandler>(pressed, [](IDragHandler* h) { h->OnDragEnd(); });
  // The release comes after the drag's end and before the click, so a UIButton has its normal
  // scale back when its click handlers run.
  Notify<IPressHandler>(pressed, [](IPressHandler* h) { h->OnPress(false); });
  // The release must hit the node that was pressed; pressing one button and letting go over
  // another clicks neither.
  if (pressed && t.clickNotification && t.current == pressed) {
    ++m_clicks;
    Notify<IClickHandler>(pressed, [](IClickHandler* h) { h->OnClick(); });
  }
  // Keep a copy for polling code until the next press.
  static MouseOrTouch last;
  // The record is about to be erased, so currentTouch is pointed at this static copy, with its
  // pressed node cleared to show that nothing is held.
  last = t;
  last.pressed = nullptr;
  m_touches.erase(it);
  currentTouch = &last;
}

void UICamera::Resolve(MouseOrTouch& t) const {
  // An id of 0 means no node was hit.
  t.pressed = t.pressedId ? scene()->NodeById(t.pressedId) : nullptr;
  t.current = t.currentId ? scene()->NodeById(t.currentId) : nullptr;
}

void UICamera::Scroll(const TouchEvent& e) {
  // The wheel goes to the node under the pointer, whatever is pressed or selected, and leaves the
  // touch records alone.
  Node* hit = Raycast(e.screen);
  const float amount = e.scroll;
  Notify<IScrollHandler>(hit, [amount](IScrollHandler* h) { h->OnScroll(amount); });
}

}  // namespace engine

/*
 * Turns a named state into node transforms and sprite settings for one moment of game time. Play
 * looks the state up, binds its tracks to nodes, gives back what the previous state had changed
 * and applies the start pose; Update then advances the clock and applies again. Bindings stand in
 * the order of the state's tracks, so one index serves both and the two must be replaced together.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimStateLibrary.h"
#include "platform/anim/UISpriteAnimTarget.h"
#include "platform/core/FrameActivity.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/UISprite.h"

namespace engine {

namespace {

// Frames a second for a state's fastest change to move by a barely visible step between two
// frames (1.5 design pixels, a degree, 1 % of scale, three levels of alpha), and for every
// sprite switch to be shown; 10 at the least, since slower reads as stepping.
double SmoothRateHz(const AnimState& state) {
  double hz = 10;
  auto keys = [&hz](const auto& k, double step) {
    for (size_t i = 1; i < k.times.size(); ++i) {
      const double dt = k.times[i] - k.times[i - 1];
      if (dt <= 0) continue;
      double change = 0;
      for (size_t c = 0; c < k.values[i].size(); ++c)
        change = std::max(change, std::abs(double(k.values[i][c]) - double(k.values[i - 1][c])));
      // Visible steps divided by the seconds between the keys: a move of 30 pixels in 0.5 s is 20
      // steps of 1.5, so it asks for 40 frames a second.
      hz = std::max(hz, change / step / dt);
    }
  };
  for (const AnimTrack& t : state.tracks) {
    keys(t.position, 1.5);
    keys(t.rotation, 1.0);
    keys(t.scale, 0.01);
    keys(t.alpha, 3 / 255.0);
    for (size_t i = 1; i < t.spriteTimes.size(); ++i)
      if (t.spriteTimes[i] > t.spriteTimes[i - 1]) hz = std::max(hz, 1.0 / (t.spriteTimes[i] - t.spriteTimes[i - 1]));
  }
  return hz;
}

}  // namespace

namespace {
Animator::TargetFactory& Factory() {
  static Animator::TargetFactory factory;
  return factory;
}

}  // namespace

AnimTarget* Animator::MakeTarget(Node& target, int trackIndex) {
  if (Factory()) return Factory()(target, trackIndex);
  if (!target.GetComponent<UISprite>()) {
    auto* sprite = target.AddComponent<UISprite>();
    sprite->atlas = UISpriteAnimTarget::partAtlas;
    int base = 0;
    // The search starts at the player's own node and goes upward: with a widget of depth 3, track
    // 2 gets 3 + 1 + 2 = 6.
    for (Node* n = node(); n; n = n->parent())
      if (auto* w = n->GetComponent<UIWidget>()) {
        base = w->depth;
        break;
      }
    sprite->depth = base + 1 + trackIndex;
  }
  return target.AddComponent<UISpriteAnimTarget>();
}

void Animator::SetTargetFactory(TargetFactory factory) { Factory() = std::move(factory); }

const std::string& Animator::currentStateName() const {
  static const std::string none;
  return m_state ? m_stateKey : none;
}

bool Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  if (layer != -1 && layer != 0) {
    Log::Write(LogLevel::Error, "[Animator] Play: no layer " + std::to_string(layer) + " (only layer 0)");
    return false;
  }
  const bool keepTime = std::isinf(normalizedTime) && normalizedTime < 0;
  if (keepTime && m_state && m_stateKey == stateName) return true;
  std::string error;
  auto state = AnimStateLibrary::Get(stateName, &error);
  if (!state) {
    Log::Write(LogLevel::Error, "[Animator] Play: state \"" + stateName + "\" not found on \"" +
                                    (node() ? node()->name() : std::string()) + "\": " + error);
    return false;
  }
  std::shared_ptr<const AnimState> old = std::move(m_state);
  std::vector<Binding> oldBindings = std::move(m_bindings);
  m_state = std::move(state);
  m_stateRateHz = SmoothRateHz(*m_state);
  m_stateKey = stateName;
  // A start of 1.5 in a 2 s state gives 3 s: a loop then shows its pose at 1 s, while a state that
  // does not loop is clamped to 2 s.
  m_time = keepTime || std::isnan(normalizedTime) ? 0.0 : double(normalizedTime) * m_state->length;
  if (!m_state->loop) m_time = std::clamp(m_time, 0.0, double(m_state->length));
  m_startFrame = Time::frameCount;
  // Bind comes first because restoring reads the new bindings, and Apply comes last so that the
  // new pose goes over the restored values. Restarting the same state object leaves nothing to
  // give back.
  Bind();
  if (old && old != m_state) RestoreWhatTheNewStateLeaves(*old, oldBindings);
  Apply();
  return true;
}

float Animator::normalizedTime() const {
  if (!m_state) return 0;
  const float n = static_cast<float>(m_time / m_state->length);
  return m_state->loop ? n : std::min(n, 1.f);
}

float Animator::LocalTime() const {
  if (!m_state->loop) return static_cast<float>(std::min(m_time, double(m_state->length)));
  double t = std::fmod(m_time, double(m_state->length));
  // fmod keeps the sign, so under a negative speed -0.5 s of a 2 s loop becomes 1.5 s.
  if (t < 0) t += m_state->length;
  return static_cast<float>(t);
}

void Animator::Update() {
  if (!m_state) return;
  // Sprite motions are ambient, even one-shot ones that a routine plays one after another.
  if (m_state->loop || m_time < double(m_state->length)) FrameActivity::RequestAmbient(m_stateRateHz);
  // The frame a state starts shows it at its start time, whatever the update order.
  if (m_startFrame == Time::frameCount) return;
  m_time += double(Time::deltaTime) * speed;
  if (!m_state->loop) m_time = std::clamp(m_time, 0.0, double(m_state->length));
  Apply();
}

Node* Animator::FindOrCreate(const std::string& path, Node* after, bool& created) {
  created = false;
  Node* current = node();
  size_t start = 0;
  while (current && start <= path.size()) {
    // At the last name find returns npos, which min turns into the path's size; start then passes
    // it and the loop ends.
    const size_t slash = std::min(path.find('/', start), path.size());
    const std::string name = path.substr(start, slash - start);
    start = slash + 1;
    if (name.empty()) continue;
    Node* child = current->FindChild(name);
    if (!child) {
      child = current->AddChild(name);
      created = true;
      // Created parts keep the tracks' draw order among themselves.
      if (after && after->parent() == current) child->SetSiblingIndex(after->GetSiblingIndex() + 1);
    }
    current = child;
  }
  return current;
}

void Animator::Bind() {
  m_bindings.clear();
  m_bindings.reserve(m_state->tracks.size());
  Node* previous = nullptr;
  for (int i = 0; i < int(m_state->tracks.size()); ++i) {
    const AnimTrack& track = m_state->tracks[i];
    bool created = false;
    Node* target = track.path.empty() ? node() : FindOrCreate(track.path, previous, created);
    Binding b;
    // The id is kept instead of a pointer, so a node that is gone is noticed at the next lookup.
    b.nodeId = target->id();
    if (created || track.needsTarget()) {
      b.target = target->GetComponent<AnimTarget>();
      if (!b.target) b.target = MakeTarget(*target, i);
    }
    // An entry already there is left alone. Were the values read afresh at each Play, a state
    // begun mid-fade would take the faded alpha as the node's own: 0.8 under a key of 0.5 is 0.4,
    // and the next start would scale that to 0.2.
    auto [base, fresh] = m_base.try_emplace(b.nodeId, Base{b.target ? b.target->alpha() : 1.f, target->localPosition.xy(),
                                                           {target->localScale.x, target->localScale.y},
                                                           target->localEulerAngles.z});
    b.baseAlpha = base->second.alpha;
    b.basePosition = base->second.position;
    if (b.target && track.hasPivot) b.target->SetPivot(track.pivot);
    m_bindings.push_back(b);
    previous = target;
  }
}

void Animator::RestoreWhatTheNewStateLeaves(const AnimState& old, const std::vector<Binding>& oldBindings) {
  Scene* s = scene();
  if (!s) return;
  for (size_t i = 0; i < oldBindings.size() && i < old.tracks.size(); ++i) {
    const Binding& was = oldBindings[i];
    const AnimTrack& oldTrack = old.tracks[i];
    const AnimTrack* now = nullptr;
    for (size_t j = 0; j < m_bindings.size() && !now; ++j)
      if (m_bindings[j].nodeId == was.nodeId) now = &m_state->tracks[j];
    Node* n = s->NodeById(was.nodeId);
    const auto base = m_base.find(was.nodeId);
    if (!n || base == m_base.end()) continue;
    const Base& own = base->second;
    // Each channel is judged by itself: if the old state keyed alpha and scale and the new one
    // keys scale alone, alpha returns to the node's own value and scale is left to Apply.
    if (!oldTrack.alpha.empty() && (!now || now->alpha.empty()) && was.target) was.target->SetAlpha(own.alpha);
    if (!oldTrack.scale.empty() && (!now || now->scale.empty())) {
      n->localScale.x = own.scale.x;
      n->localScale.y = own.scale.y;
    }
    if (!oldTrack.rotation.empty() && (!now || now->rotation.empty())) n->localEulerAngles.z = own.rotation;
    if (!oldTrack.position.empty() && (!now || now->position.empty())) {
      n->localPosition.x = own.position.x;
      n->localPosition.y = own.position.y;
    }
  }
}

void Animator::Apply() {
  Scene* s = scene();
  if (!s) return;
  const float t = LocalTime();
  for (size_t i = 0; i < m_bindings.size(); ++i) {
    Binding& b = m_bindings[i];
    const AnimTrack& track = m_state->tracks[i];
    Node* n = s->NodeById(b.nodeId);
    if (!n) continue;
    // Rotation and scale are written before the position because the pivot shift below reads them
    // back from the node.
    if (!track.rotation.empty()) n->localEulerAngles.z = track.rotation.Sample(t)[0];
    if (!track.scale.empty()) {
      auto sc = track.scale.Sample(t);
      n->localScale.x = sc[0];
      n->localScale.y = sc[1];
    }
    if (b.target) {
      const int sprite = track.SpriteIndexAt(t);
      // Bind leaves the index at -1, so the first Apply after a Play sets the sprite; later calls
      // do so when another key comes into force.
      if (sprite >= 0 && sprite != b.spriteIndex) {
        b.target->SetSprite(track.spriteNames[sprite]);
        b.spriteIndex = sprite;
      }
      if (!track.alpha.empty()) b.target->SetAlpha(b.baseAlpha * track.alpha.Sample(t)[0]);
    }
    // Keys place the pivot; a widget that cannot pivot there is moved so that its pivot does.
    const Vec2 shift = b.target && track.hasPivot ? b.target->originOffset() : Vec2{};
    // With neither position keys nor a shift the node's position is not written, so other code may
    // move it.
    if (track.position.empty() && shift == Vec2{}) continue;
    // Starting from the recorded position, not the current one, keeps the shift from adding up
    // frame after frame.
    Vec2 p = b.basePosition;
    if (!track.position.empty()) {
      auto k = track.position.Sample(t);
      p = {k[0], k[1]};
    }
    if (shift != Vec2{}) {
      // The shift is scaled, then turned with the node: (10, 0) at scale 2 becomes (20, 0), and a
      // rotation of 90 degrees makes it (0, 20).
      const float a = n->localEulerAngles.z * kDeg2Rad, cosA = std::cos(a), sinA = std::sin(a);
      const Vec2 d{shift.x * n->localScale.x, shift.y * n->localScale.y};
      p += Vec2{d.x * cosA - d.y * sinA, d.x * sinA + d.y * cosA};
    }
    n->localPosition.x = p.x;
    n->localPosition.y = p.y;
  }
}

}  // namespace engine

#pragma once
// The animation player: plays one named state at a time on its node and the children its
// tracks name, on game time. Normalised time counts completed loops in its integer part;
// a state that does not loop stops at 1.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimState.h"
#include "platform/anim/AnimTarget.h"
#include "platform/core/Component.h"

namespace engine {

class Node;

class Animator : public Component {
 public:
  // Makes the sprite target of an object a track animates: called for every child the player
  // creates, and for existing objects whose track sets a sprite, alpha or pivot but that carry
  // no AnimTarget. trackIndex is the track's place in the draw order. The default binds the
  // object's UISprite, adding one (of UISpriteAnimTarget::partAtlas, drawn in track order above
  // the nearest widget over the player) when it has none.
  using TargetFactory = std::function<AnimTarget*(Node& node, int trackIndex)>;
  static void SetTargetFactory(TargetFactory factory);

  float speed = 1;

  // Starts a state from resources/Anim/<stateName>.json. With the default normalizedTime a state
  // already playing goes on undisturbed; any other value (re)starts at that fraction of the
  // length. Only layer 0 exists (-1 means it). A missing state logs an error and keeps the old one.
  // The start pose is applied at once; time runs from the next frame's Update. What the old
  // state animated and the new one leaves alone goes back to the object's own value, so a
  // faded-out part of one state is not left invisible in the next.
  bool Play(const std::string& stateName, int layer = -1,
            float normalizedTime = -std::numeric_limits<float>::infinity());

  bool hasState() const { return m_state != nullptr; }
  // Empty without a state.
  const std::string& currentStateName() const;
  bool IsName(const std::string& stateName) const { return m_state && m_state->name == stateName; }
  // 0 without a state.
  float normalizedTime() const;
  float stateLength() const { return m_state ? m_state->length : 0; }
  bool stateLoops() const { return m_state && m_state->loop; }
  const AnimState* state() const { return m_state.get(); }

  void Update() override;

 private:
  struct Binding {
    uint64_t nodeId = 0;
    AnimTarget* target = nullptr;
    float baseAlpha = 1;
    Vec2 basePosition;
    int spriteIndex = -1;
  };

  void Bind();
  void RestoreWhatTheNewStateLeaves(const AnimState& old, const std::vector<Binding>& oldBindings);
  Node* FindOrCreate(const std::string& path, Node* after, bool& created);
  void Apply();
  float LocalTime() const;

  std::shared_ptr<const AnimState> m_state;
  double m_stateRateHz = 0;  // the rate the state's fastest change needs to look smooth
  std::string m_stateKey;  // the name it was played by (the file name)
  double m_time = 0;
  int m_startFrame = -1;
  std::vector<Binding> m_bindings;
  AnimTarget* MakeTarget(Node& node, int trackIndex);

  struct Base {
    float alpha = 1;
    Vec2 position;
    Vec2 scale{1, 1};
    float rotation = 0;
  };
  std::unordered_map<uint64_t, Base> m_base;  // each object's own values, first seen
};

}  // namespace engine

/*
 * Builds an animation state from parsed JSON and checks it on the way, so that the player can rely
 * on ordered keys, a positive length and bounded paths. Parse reads the state's own fields, then
 * passes each track to ReadTrack, which uses ReadKeys for the numeric curves. The first error ends
 * the whole parse: its reason travels up through the error string, and the half-filled state is
 * dropped.
 */
#include "platform/anim/AnimState.h"

#include <nlohmann/json.hpp>

#include "platform/anim/JsonResource.h"

namespace engine {

namespace {

using nlohmann::json;

// Returns false so that a reader can store the reason and leave in one statement; Parse appends ",
// nullptr" for its pointer result.
bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

// Equal times are allowed. Numeric keys at 0, 1, 1 and 2 make a value jump just after 1, while of
// two sprite keys at the same time the later one wins.
bool IncreasingTime(const std::vector<float>& times, float t) { return times.empty() || t >= times.back(); }

// A state longer than an hour is a mistake; a path deeper than this would build a node chain
// that every recursive walk of the tree (drawing, activation, destruction) must descend.
constexpr float kMaxLength = 3600;
constexpr size_t kMaxPathDepth = 32;
constexpr size_t kMaxPathLength = 512;

// Counts names, not slashes, as the player skips empty names when it walks a path: "a//b/" has
// depth 2.
size_t PathDepth(const std::string& path) {
  size_t depth = 0;
  bool inName = false;
  for (char c : path) {
    if (c == '/') inName = false;
    else if (!inName) inName = true, ++depth;
  }
  return depth;
}

// A list of [time, v1..vN] keys in increasing time.
template <size_t N>
bool ReadKeys(const json& track, const char* field, AnimKeys<N>& out, std::string* error) {
  auto it = track.find(field);
  // An absent field is valid and leaves the keys empty, which the player takes as "do not animate
  // this".
  if (it == track.end()) return true;
  if (!it->is_array()) return Fail(error, std::string(field) + " is not a list of keys");
  for (const auto& key : *it) {
    // A key is its time followed by N values, so a position key has three numbers: [0.5, 10, 20]
    // puts the object at (10, 20) at 0.5 seconds.
    if (!key.is_array() || key.size() != N + 1)
      return Fail(error, std::string(field) + " key needs " + std::to_string(N + 1) + " numbers");
    float numbers[N + 1];
    for (size_t i = 0; i <= N; ++i)
      if (!JsonResource::ReadFloat(key[i], numbers[i]))
        return Fail(error, std::string(field) + " key holds a non-number or a number out of range");
    const float t = numbers[0];
    if (!IncreasingTime(out.times, t)) return Fail(error, std::string(field) + " keys are not in increasing time");
    std::array<float, N> value;
    for (size_t i = 0; i < N; ++i) value[i] = numbers[i + 1];
    // Both lists grow together, and only after the key has passed its checks; sampling gives zeros
    // if their sizes differ.
    out.times.push_back(t);
    out.values.push_back(value);
  }
  return true;
}

bool ReadTrack(const json& j, AnimTrack& track, std::string* error) {
  if (!j.is_object()) return Fail(error, "a track is not an object");
  if (auto p = j.find("path"); p != j.end()) {
    if (!p->is_string()) return Fail(error, "path is not a text");
    track.path = p->get<std::string>();
    if (track.path.size() > kMaxPathLength || PathDepth(track.path) > kMaxPathDepth)
      return Fail(error, "path is deeper than " + std::to_string(kMaxPathDepth) + " names or longer than " +
                             std::to_string(kMaxPathLength) + " characters");
  }
  const std::string where = "track \"" + track.path + "\": ";
  if (auto p = j.find("pivot"); p != j.end()) {
    if (!p->is_array() || p->size() != 2 || !JsonResource::ReadFloat((*p)[0], track.pivot.x) ||
        !JsonResource::ReadFloat((*p)[1], track.pivot.y))
      return Fail(error, where + "pivot needs two numbers");
    track.hasPivot = true;
  }
  if (auto s = j.find("sprite"); s != j.end()) {
    if (!s->is_array()) return Fail(error, where + "sprite is not a list of keys");
    for (const auto& key : *s) {
      float t = 0;
      if (!key.is_array() || key.size() != 2 || !JsonResource::ReadFloat(key[0], t) || !key[1].is_string())
        return Fail(error, where + "sprite key needs a time and a name");
      if (!IncreasingTime(track.spriteTimes, t)) return Fail(error, where + "sprite keys are not in increasing time");
      track.spriteTimes.push_back(t);
      track.spriteNames.push_back(key[1].get<std::string>());
    }
  }
  // The curve errors are collected apart so that the track's path can be put in front of them.
  std::string keyError;
  if (!ReadKeys(j, "position", track.position, &keyError) || !ReadKeys(j, "rotation", track.rotation, &keyError) ||
      !ReadKeys(j, "scale", track.scale, &keyError) || !ReadKeys(j, "alpha", track.alpha, &keyError))
    return Fail(error, where + keyError);
  return true;
}

}  // namespace

int AnimTrack::SpriteIndexAt(float t) const {
  if (spriteTimes.empty()) return -1;
  int index = 0;
  // Times are in order, so the search stops at the first key later than t. With keys at 0, 1 and
  // 2, time 1.5 gives index 1. A time before the first key, or NaN, gives index 0.
  for (size_t i = 1; i < spriteTimes.size() && spriteTimes[i] <= t; ++i) index = static_cast<int>(i);
  return index;
}

std::shared_ptr<const AnimState> AnimState::Parse(const json& j, std::string* error) {
  if (!j.is_object()) return Fail(error, "the file is not an object"), nullptr;
  auto state = std::make_shared<AnimState>();
  if (auto n = j.find("name"); n != j.end() && n->is_string()) state->name = n->get<std::string>();
  auto length = j.find("length");
  // The length is required, as the player divides by it. Writing the test as !(length > 0) refuses
  // NaN along with zero and negative values.
  if (length == j.end() || !JsonResource::ReadFloat(*length, state->length) || !(state->length > 0) ||
      state->length > kMaxLength)
    return Fail(error, "length must be a number above 0 and at most 3600 seconds"), nullptr;
  if (auto l = j.find("loop"); l != j.end()) {
    if (!l->is_boolean()) return Fail(error, "loop is not true or false"), nullptr;
    state->loop = l->get<bool>();
  }
  auto tracks = j.find("tracks");
  if (tracks == j.end() || !tracks->is_array()) return Fail(error, "tracks is not a list"), nullptr;
  for (const auto& t : *tracks) {
    AnimTrack track;
    if (!ReadTrack(t, track, error)) return nullptr;
    state->tracks.push_back(std::move(track));
  }
  return state;
}

}  // namespace engine

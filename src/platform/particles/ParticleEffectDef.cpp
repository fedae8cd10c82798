/*
 * Reads effect files into ParticleEffectDef objects, checks their values and caches the results by
 * name. Load takes the cache lock, fetches the JSON on a first request and passes it to Parse,
 * which reads the effect's own fields and then each system through ReadSystem. A Reader carries
 * the first error along, so a run of reads needs just one check at its end. Any error rejects the
 * whole effect; a field that is absent keeps the default already in the definition.
 */
#include "platform/particles/ParticleEffectDef.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/anim/JsonResource.h"

namespace engine {

namespace {

using nlohmann::json;

// Bounds that keep one frame's work finite: a cycle is stepped through and prewarmed in small
// steps, and every particle born in a step is drawn for, even the ones dropped when full.
constexpr int64_t kMaxCount = 10000;  // alive at once, or born by one burst
constexpr float kMaxRate = 10000;     // per second
constexpr float kMinDuration = 0.01f, kMaxDuration = 600;

// Reads the optional fields of one object; the first type error stops it.
class Reader {
 public:
  // Keeps a reference to the object, which must outlive the reader; the prefix opens each error
  // message.
  Reader(const json& j, std::string where) : m_j(j), m_where(std::move(where)) {}
  bool ok() const { return m_error.empty(); }
  const std::string& error() const { return m_error; }

  void Number(const char* key, float& out) {
    if (auto it = Find(key)) {
      if (!JsonResource::ReadFloat(*it, out)) Fail(key, "is not a number (or one out of range)");
    }
  }
  void Int(const char* key, int& out) {
    if (auto it = Find(key)) {
      // The range is checked on 64 bits before narrowing to int. A value written as 3.0 is
      // refused, because JSON holds it as a float.
      if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= kMaxCount)
        out = int(it->get<int64_t>());
      else Fail(key, "is not a count from 0 to 10000");
    }
  }
  void Bool(const char* key, bool& out) {
    if (auto it = Find(key)) {
      if (it->is_boolean()) out = it->get<bool>();
      else Fail(key, "is not true or false");
    }
  }
  void Text(const char* key, std::string& out) {
    if (auto it = Find(key)) {
      if (it->is_string()) out = it->get<std::string>();
      else Fail(key, "is not a text");
    }
  }
  void Pair(const char* key, float& a, float& b) {
    if (auto it = Find(key)) {
      // The first number may already be stored when the second one fails; the recorded error then
      // rejects the effect, so the half-read pair is not used.
      if (it->is_array() && it->size() == 2 && JsonResource::ReadFloat((*it)[0], a) &&
          JsonResource::ReadFloat((*it)[1], b)) {
      } else {
        Fail(key, "needs two numbers");
      }
    }
  }
  void Range(const char* key, ParticleRange& r) {
    Pair(key, r.min, r.max);
    // Equal ends are allowed and give a fixed value.
    if (ok() && r.min > r.max) Fail(key, "has its minimum above its maximum");
  }
  void Fail(const char* key, const std::string& what) {
    // Keeps the first error; later ones do not replace it.
    if (ok()) m_error = m_where + key + " " + what;
  }
  // Null for an absent key and also after any error, which turns all later reads into no-ops.
  const json* Find(const char* key) {
    if (!ok()) return nullptr;
    auto it = m_j.find(key);
    return it == m_j.end() ? nullptr : &*it;
  }

 private:
  const json& m_j;
  std::string m_where;
  std::string m_error;
};

// "#ff8000" becomes 1, 128/255 (about 0.502) and 0. Upper and lower case digits both work; the
// short "#rgb" form fails on its length.
bool ParseHexColor(const std::string& text, float rgb[3]) {
  if (text.size() != 7 || text[0] != '#') return false;
  for (int i = 0; i < 3; ++i) {
    int v = 0;
    for (int k = 0; k < 2; ++k) {
      const char c = text[1 + i * 2 + k];
      int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (d < 0) return false;
      v = v * 16 + d;
    }
    rgb[i] = float(v) / 255.f;
  }
  return true;
}

void ReadCurve(Reader& r, const char* key, AnimKeys<1>& out) {
  const json* it = r.Find(key);
  if (!it) return;
  if (!it->is_array()) return r.Fail(key, "is not a list of keys");
  for (const auto& k : *it) {
    float t = 0, v = 0;
    if (!k.is_array() || k.size() != 2 || !JsonResource::ReadFloat(k[0], t) || !JsonResource::ReadFloat(k[1], v))
      return r.Fail(key, "key needs [t, value]");
    // Only a step back in time is refused: keys at 0, 0.5, 0.5 and 1 pass, keys at 0, 0.5 and 0.4
    // do not.
    if (!out.times.empty() && t < out.times.back()) return r.Fail(key, "keys are not in increasing time");
    out.times.push_back(t);
    out.values.push_back({v});
  }
}

void ReadColors(Reader& r, AnimKeys<4>& out) {
  const json* it = r.Find("color");
  if (!it) return;
  if (!it->is_array()) return r.Fail("color", "is not a list of keys");
  for (const auto& k : *it) {
    float rgb[3], t = 0, alpha = 0;
    // The order of the tests matters: the size comes before the indexing and is_string before get,
    // which throws on another type. rgb is filled only if the last test passes.
    if (!k.is_array() || k.size() != 3 || !JsonResource::ReadFloat(k[0], t) || !k[1].is_string() ||
        !JsonResource::ReadFloat(k[2], alpha) || !ParseHexColor(k[1].get<std::string>(), rgb))
      return r.Fail("color", "key needs [t, \"#rrggbb\", alpha]");
    if (!out.times.empty() && t < out.times.back()) return r.Fail("color", "keys are not in increasing time");
    out.times.push_back(t);
    out.values.push_back({rgb[0], rgb[1], rgb[2], alpha});
  }
}

bool ReadSystem(const json& j, ParticleSystemDef& s, std::string* error) {
  if (!j.is_object()) return *error = "a system is not an object", false;
  // Read before the Reader exists, since its prefix quotes the name. A name that is not a text is
  // ignored here instead of being an error.
  if (auto n = j.find("name"); n != j.end() && n->is_string()) s.name = n->get<std::string>();
  Reader r(j, "system \"" + s.name + "\": ");
  r.Text("sprite", s.sprite);
  std::string blend = "alpha";
  r.Text("blend", blend);
  if (r.ok() && blend != "alpha" && blend != "add") r.Fail("blend", "is neither \"alpha\" nor \"add\"");
  s.blend = blend == "add" ? ParticleSystemDef::Blend::Add : ParticleSystemDef::Blend::Alpha;
  r.Int("maxParticles", s.maxParticles);
  r.Number("rate", s.rate);
  // Written as a negated range so that NaN, which fails every comparison, is refused too.
  if (r.ok() && !(s.rate >= 0 && s.rate <= kMaxRate)) r.Fail("rate", "is not between 0 and 10000");
  if (const json* b = r.Find("bursts")) {
    if (!b->is_array()) r.Fail("bursts", "is not a list");
    else
      for (const auto& k : *b) {
        float time = 0;
        // As in Int, the count is checked on 64 bits before it is narrowed. Burst times are not
        // required to be in order.
        if (!k.is_array() || k.size() != 2 || !JsonResource::ReadFloat(k[0], time) || !k[1].is_number_integer() ||
            k[1].get<int64_t>() < 0 || k[1].get<int64_t>() > kMaxCount) {
          r.Fail("bursts", "entry needs [time, count from 0 to 10000]");
          break;
        }
        s.bursts.emplace_back(time, int(k[1].get<int64_t>()));
      }
  }
  r.Range("lifetime", s.lifetime);
  // Range has already put the maximum at or above the minimum, so testing the minimum covers both.
  if (r.ok() && s.lifetime.min <= 0) r.Fail("lifetime", "must be above 0");
  r.Range("speed", s.speed);
  r.Number("direction", s.direction);
  r.Number("spread", s.spread);
  if (const json* shape = r.Find("shape")) {
    // A reader of its own, so messages name the field inside the shape, such as "shape radius".
    Reader sr(*shape, "system \"" + s.name + "\": shape ");
    std::string type = "point";
    // When shape is not an object, type stays "point", so nothing below looks up a key in it.
    if (!shape->is_object()) r.Fail("shape", "is not an object");
    else sr.Text("type", type);
    // Only the chosen shape's own field is read; a "radius" given for a box is ignored without an
    // error.
    if (type == "point") s.shape = ParticleSystemDef::Shape::Point;
    else if (type == "circle") s.shape = ParticleSystemDef::Shape::Circle, sr.Number("radius", s.radius);
    else if (type == "box") s.shape = ParticleSystemDef::Shape::Box, sr.Pair("size", s.boxSize.x, s.boxSize.y);
    else if (type == "line") s.shape = ParticleSystemDef::Shape::Line, sr.Number("length", s.lineLength);
    else sr.Fail("type", "is not point, circle, box or line");
    // The shape's error is held in sr, not r, so it has to be passed on here; an earlier error in
    // r wins and is reported below.
    if (r.ok() && !sr.ok()) return *error = sr.error(), false;
  }
  r.Pair("offset", s.offset.x, s.offset.y);
  r.Range("startRotation", s.startRotation);
  r.Range("spin", s.spin);
  ReadCurve(r, "size", s.size);
  r.Range("sizeRandom", s.sizeRandom);
  ReadColors(r, s.color);
  r.Pair("gravity", s.gravity.x, s.gravity.y);
  r.Number("drag", s.drag);
  r.Bool("worldSpace", s.worldSpace);
  if (!r.ok()) return *error = r.error(), false;
  // An absent or empty list becomes a single key, so the curves of a parsed system have at least
  // one: size 10 here, opaque white for the color below.
  if (s.size.empty()) {
    s.size.times = {0.f};
    s.size.values = {std::array<float, 1>{10.f}};
  }
  if (s.color.empty()) {
    s.color.times = {0.f};
    s.color.values = {std::array<float, 4>{1.f, 1.f, 1.f, 1.f}};
  }
  return true;
}

}  // namespace

std::shared_ptr<const ParticleEffectDef> ParticleEffectDef::Parse(const json& j, std::string* error) {
  std::string err;
  // Lets the code below write the message without testing for null each time.
  if (!error) error = &err;
  if (!j.is_object()) return *error = "the file is not an object", nullptr;
  auto effect = std::make_shared<ParticleEffectDef>();
  Reader r(j, "");
  r.Text("name", effect->name);
  r.Number("duration", effect->duration);
  if (r.ok() && !(effect->duration >= kMinDuration && effect->duration <= kMaxDuration))
    r.Fail("duration", "is not between 0.01 and 600 seconds");
  r.Bool("loop", effect->loop);
  r.Bool("prewarm", effect->prewarm);
  const json* systems = r.Find("systems");
  // Find also gives null after an earlier error, so ok() is asked first to keep that error; the
  // return below then guards the loop's use of systems.
  if (r.ok() && (!systems || !systems->is_array() || systems->empty())) r.Fail("systems", "is not a list of systems");
  if (!r.ok()) return *error = r.error(), nullptr;
  for (const auto& sj : *systems) {
    ParticleSystemDef s;
    if (!ReadSystem(sj, s, error)) return nullptr;
    // Timing is set once for the whole effect and copied into each system.
    s.duration = effect->duration;
    s.loop = effect->loop;
    s.prewarm = effect->prewarm;
    effect->systems.push_back(std::move(s));
  }
  return effect;
}

namespace {
// One cached outcome: either an effect or the reason there is none. Failures are kept too, so a
// missing file is not looked for again until ClearCache.
struct Entry {
  std::shared_ptr<const ParticleEffectDef> effect;
  std::string error;
};
std::mutex g_mutex;
std::unordered_map<std::string, Entry>& Entries() {
  static std::unordered_map<std::string, Entry> entries;
  return entries;
}
}  // namespace

std::shared_ptr<const ParticleEffectDef> ParticleEffectDef::Load(const std::string& name, std::string* error) {
  // Held during reading and parsing as well, so two threads asking for the same new name load it
  // once.
  std::lock_guard lock(g_mutex);
  auto it = Entries().find(name);
  if (it == Entries().end()) {
    Entry e;
    // Names are plain file names: separators and ".." are refused, so the path stays directly
    // under Effects.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos) {
      e.error = "not an effect name";
    } else if (auto j = JsonResource::Load("Effects/" + name, &e.error)) {
      std::string parseError;
      e.effect = Parse(*j, &parseError);
      if (!e.effect) e.error = "Effects/" + name + ".json: " + parseError;
    }
    it = Entries().emplace(name, std::move(e)).first;
  }
  // On success the caller's error text is left untouched.
  if (!it->second.effect && error) *error = it->second.error;
  return it->second.effect;
}

void ParticleEffectDef::ClearCache() {
  std::lock_guard lock(g_mutex);
  // Effects still held through a shared_ptr live on; the next Load of a name reads its file again
  // and returns a new object.
  Entries().clear();
}

}  // namespace engine

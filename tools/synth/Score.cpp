/*
 * Turns the text of a score into a Score in one pass over its lines. Names are resolved as they
 * are met, so an instrument must stand above the patterns and drones that use it, and a pattern
 * above the tracks that play it. While a pattern is open its lines go to ParsePatternTokens, which
 * stores notes with starts relative to the pattern; a track line then copies them into score.notes
 * at absolute beats. Malformed input ends the parse through Fail, and the final settings are
 * checked after the last line.
 */
#include "Score.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace synth {
namespace {

[[noreturn]] void Fail(int line, const std::string& what) {
  throw std::runtime_error("line " + std::to_string(line) + ": " + what);
}

std::vector<std::string> Split(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The word counts as a number only if std::stod consumes all of it, so "12x" is refused. The
// exceptions of stod derive from logic_error and are turned into Fail's message; the runtime_error
// thrown inside the try is no logic_error and passes the catch untouched.
double Number(const std::string& s, int line) {
  try {
    size_t used = 0;
    const double v = std::stod(s, &used);
    if (used != s.size()) Fail(line, "not a number: " + s);
    return v;
  } catch (const std::logic_error&) {
    Fail(line, "not a number: " + s);
  }
}

// "C4", "F#5", "Bb3" -> MIDI number; -1 when the text is no note name.
int ParseNote(const std::string& s) {
  // Semitones above C: A is 9 and B is 11 because the octave number changes at C.
  static const int kBase[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  if (s.empty() || s[0] < 'A' || s[0] > 'G') return -1;
  int n = kBase[s[0] - 'A'];
  size_t i = 1;
  if (i < s.size() && s[i] == '#') n++, i++;
  else if (i < s.size() && s[i] == 'b') n--, i++;
  if (i >= s.size()) return -1;
  try {
    size_t used = 0;
    const int octave = std::stoi(s.substr(i), &used);
    if (i + used != s.size()) return -1;
    // MIDI octaves start at -1, so C4 gives 5 * 12 + 0 = 60 and Bb3 gives 4 * 12 + 10 = 58.
    return (octave + 1) * 12 + n;
  } catch (const std::logic_error&) {
    return -1;
  }
}

Wave ParseWave(const std::string& v, int line) {
  if (v == "sine") return Wave::Sine;
  if (v == "triangle") return Wave::Triangle;
  if (v == "saw") return Wave::Saw;
  if (v == "square") return Wave::Square;
  if (v == "noise") return Wave::Noise;
  Fail(line, "unknown wave " + v);
}

FilterMode ParseFilter(const std::string& v, int line) {
  if (v == "none") return FilterMode::None;
  if (v == "lp") return FilterMode::LowPass;
  if (v == "hp") return FilterMode::HighPass;
  if (v == "bp") return FilterMode::BandPass;
  Fail(line, "unknown filter " + v);
}

Instrument ParseInstrument(const std::vector<std::string>& words, int line) {
  Instrument in;
  // The pointers lead into the local instrument, so a value is written straight to its field; keys
  // left out keep the defaults.
  const std::map<std::string, float*> floats = {
      {"duty", &in.duty},       {"detune", &in.detune}, {"noise", &in.noise},         {"attack", &in.attack},
      {"decay", &in.decay},     {"sustain", &in.sustain}, {"release", &in.release},   {"cutoff", &in.cutoff},
      {"q", &in.q},             {"fenv", &in.fenv},     {"fdecay", &in.fdecay},       {"pitch", &in.pitch},
      {"pdecay", &in.pdecay},   {"glide", &in.glide},   {"vib", &in.vib},             {"vibdepth", &in.vibdepth},
      {"trem", &in.trem},       {"tremdepth", &in.tremdepth}, {"wah", &in.wah},       {"wahdepth", &in.wahdepth},
      {"gain", &in.gain},       {"pan", &in.pan},       {"send", &in.send}};
  // Words 0 and 1 are the directive and the instrument's name.
  for (size_t i = 2; i < words.size(); ++i) {
    const auto eq = words[i].find('=');
    if (eq == std::string::npos) Fail(line, "expected key=value: " + words[i]);
    const std::string key = words[i].substr(0, eq), value = words[i].substr(eq + 1);
    if (key == "wave") in.wave = ParseWave(value, line);
    else if (key == "filter") in.filter = ParseFilter(value, line);
    else if (key == "note") {
      in.note = ParseNote(value);
      if (in.note < 0) Fail(line, "not a note: " + value);
    } else if (auto it = floats.find(key); it != floats.end()) *it->second = static_cast<float>(Number(value, line));
    else Fail(line, "unknown instrument key " + key);
  }
  // Voice::Envelope divides by attack and release, so these floors also keep both divisors above
  // zero.
  if (in.attack < 0.001f) in.attack = 0.001f;  // an instant onset clicks
  if (in.release < 0.002f) in.release = 0.002f;
  return in;
}

// Tokens: a note or chord ("C4", "C4+E4+G4", "x" for the instrument's own pitch), with
// ' (soft) or ! (accent); "-" holds the previous notes one more step; "." rests; "|" is a bar line.
void ParsePatternTokens(Pattern& p, const std::vector<std::string>& tokens, int line, const Score& score) {
  // Indices rather than pointers, since push_back may move the notes. The list starts empty on
  // each line, so '-' cannot hold a note from the line before.
  std::vector<size_t> held;
  for (const auto& raw : tokens) {
    if (raw == "|") continue;
    if (raw == "-") {
      if (held.empty()) Fail(line, "'-' holds nothing");
      // With a step of 0.25, "C4 - . E4" makes C4 last 0.5 beats, starts E4 at 0.75 and ends the
      // pattern at 1.
      for (size_t h : held) p.notes[h].lengthBeats += p.stepBeats;
      p.lengthBeats += p.stepBeats;
      continue;
    }
    held.clear();
    if (raw != ".") {
      std::string tok = raw;
      float velocity = 0.8f;
      if (tok.back() == '\'') velocity = 0.55f, tok.pop_back();
      else if (tok.back() == '!') velocity = 1.0f, tok.pop_back();
      std::stringstream parts(tok);
      for (std::string part; std::getline(parts, part, '+');) {
        // The pitch of 'x' is fixed here: redefining the instrument later leaves notes already
        // stored as they are.
        int note = part == "x" ? score.instruments.at(p.instrument).note : ParseNote(part);
        if (note < 0) Fail(line, "not a note: " + part);
        held.push_back(p.notes.size());
        // The notes of a chord share one start, because the pattern grows only after the whole
        // token.
        p.notes.push_back({p.instrument, note, p.lengthBeats, p.stepBeats, velocity});
      }
    }
    p.lengthBeats += p.stepBeats;
  }
}

}  // namespace

// Equal temperament around A4: 69 gives 440 Hz, and 12 semitones more double it, so 81 gives 880
// Hz.
double NoteFrequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

Score ParseScore(const std::string& text, const std::string& name) {
  Score score;
  score.name = name;
  std::istringstream in(text);
  std::string raw;
  int line = 0;
  // Points into score.patterns, whose entries keep their address when others are inserted; null
  // outside a pattern.
  Pattern* open = nullptr;
  int openLine = 0;
  while (std::getline(in, raw)) {
    ++line;
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    auto w = Split(raw);
    if (w.empty()) continue;
    if (open) {
      if (w[0] == "end") open = nullptr;
      else ParsePatternTokens(*open, w, line, score);
      continue;
    }
    const std::string& cmd = w[0];
    // The count includes the directive itself, so need(3) asks for two values.
    auto need = [&](size_t n) {
      if (w.size() < n) Fail(line, cmd + " needs " + std::to_string(n - 1) + " values");
    };
    if (cmd == "tempo") need(2), score.tempo = Number(w[1], line);
    else if (cmd == "rate") need(2), score.rate = static_cast<int>(Number(w[1], line));
    else if (cmd == "channels") need(2), score.channels = static_cast<int>(Number(w[1], line));
    else if (cmd == "length") need(2), score.lengthBeats = Number(w[1], line);
    else if (cmd == "loop") score.loop = true;
    else if (cmd == "level" && w.size() == 2 && w[1] == "off") score.levelled = false;
    else if (cmd == "level") {
      need(3);
      score.loudnessTarget = static_cast<float>(Number(w[1], line));
      score.peakTarget = static_cast<float>(Number(w[2], line));
    } else if (cmd == "echo") {
      need(4);
      score.echoBeats = Number(w[1], line);
      score.echoFeedback = static_cast<float>(Number(w[2], line));
      score.echoMix = static_cast<float>(Number(w[3], line));
    } else if (cmd == "inst") {
      need(2);
      score.instruments[w[1]] = ParseInstrument(w, line);
    } else if (cmd == "pattern") {
      need(4);
      if (!score.instruments.count(w[2])) Fail(line, "unknown instrument " + w[2]);
      Pattern& p = score.patterns[w[1]];
      // A repeated name starts afresh, while tracks already read keep the notes they copied. The
      // length starts at 0 and grows with each step.
      p = Pattern{w[2], Number(w[3], line), 0, {}};
      open = &p;
      openLine = line;
    } else if (cmd == "track") {
      // Each track line starts again at beat 0, so several tracks sound together.
      double at = 0;
      for (size_t i = 1; i < w.size(); ++i) {
        std::string item = w[i];
        if (item.rfind("rest:", 0) == 0) {
          at += Number(item.substr(5), line);
          continue;
        }
        int times = 1;
        if (auto star = item.find('*'); star != std::string::npos) {
          times = static_cast<int>(Number(item.substr(star + 1), line));
          item.erase(star);
        }
        auto it = score.patterns.find(item);
        if (it == score.patterns.end()) Fail(line, "unknown pattern " + item);
        for (int t = 0; t < times; ++t) {
          // Copied by value, because the shift must not reach the stored pattern, which may be
          // played again. After "rest:2", a 4-beat pattern with "*2" has its copies at beats 2 and
          // 6.
          for (NoteEvent n : it->second.notes) {
            n.startBeat += at;
            score.notes.push_back(n);
          }
          at += it->second.lengthBeats;
        }
      }
    } else if (cmd == "drone") {
      need(3);
      if (!score.instruments.count(w[1])) Fail(line, "unknown instrument " + w[1]);
      const int note = ParseNote(w[2]);
      if (note < 0) Fail(line, "not a note: " + w[2]);
      score.drones.push_back({w[1], note, w.size() > 3 ? static_cast<float>(Number(w[3], line)) : 0.8f});
    } else {
      Fail(line, "unknown directive " + cmd);
    }
  }
  if (open) Fail(openLine, "pattern without end");
  // These checks wait for the end because settings may come in any order; the line reported is
  // then the last one read.
  if (score.tempo <= 0 || score.rate < 8000 || (score.channels != 1 && score.channels != 2))
    Fail(line, "tempo, rate or channels out of range");
  if (score.loop && score.lengthBeats <= 0) Fail(line, "a loop needs its length");
  if (!score.drones.empty() && !score.loop) Fail(line, "drones are for loops");
  return score;
}

}  // namespace synth

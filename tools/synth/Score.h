#pragma once
// A sound described as text: settings, instruments, patterns of notes and the tracks that
// lay the patterns end to end. Parsed by ParseScore; errors name the line.
#include <map>
#include <string>
#include <vector>

namespace synth {

enum class Wave { Sine, Triangle, Saw, Square, Noise };
enum class FilterMode { None, LowPass, HighPass, BandPass };

struct Instrument {
  Wave wave = Wave::Sine;
  float duty = 0.5f;      // square
  float detune = 0;       // cents; a second oscillator at +detune, the first at -detune
  float noise = 0;        // share of white noise mixed into the tone
  float attack = 0.005f, decay = 0.1f, sustain = 0.7f, release = 0.1f;  // seconds, level
  FilterMode filter = FilterMode::None;
  float cutoff = 20000, q = 0.707f;
  float fenv = 0, fdecay = 0.1f;   // Hz added to the cutoff at the onset, decaying
  float pitch = 0, pdecay = 0.05f; // semitones above the note at the onset, decaying
  float glide = 0;                 // semitones slid linearly over the held part
  float vib = 0, vibdepth = 0;     // Hz, semitones
  float trem = 0, tremdepth = 0;   // Hz, 0..1
  float wah = 0, wahdepth = 0;     // Hz, Hz of cutoff
  float gain = 0.5f;
  float pan = 0;   // -1 left .. 1 right
  float send = 0;  // share sent to the echo
  int note = 60;   // the pitch of an 'x' hit (MIDI number)
};

struct NoteEvent {
  std::string instrument;
  int note = 60;
  double startBeat = 0;
  double lengthBeats = 1;
  float velocity = 0.8f;
};

struct Pattern {
  std::string instrument;
  double stepBeats = 0.25;
  double lengthBeats = 0;
  std::vector<NoteEvent> notes;  // start relative to the pattern
};

struct Drone {
  std::string instrument;
  int note = 48;
  float velocity = 0.8f;
};

struct Score {
  std::string name;
  int rate = 44100;
  int channels = 1;
  double tempo = 120;
  double lengthBeats = 0;  // the loop period; for one-shots a minimum
  bool loop = false;
  float loudnessTarget = -18;  // LUFS of the loudest 400 ms
  float peakTarget = -1;   // dBFS ceiling
  bool levelled = true;    // "level off" keeps the raw mix (comparing parts of a mix)
  double echoBeats = 0;
  float echoFeedback = 0, echoMix = 0;
  std::map<std::string, Instrument> instruments;
  std::map<std::string, Pattern> patterns;
  std::vector<NoteEvent> notes;  // every pattern laid out by the tracks
  std::vector<Drone> drones;
};

// Throws std::runtime_error("line N: ...") on a malformed description.
Score ParseScore(const std::string& text, const std::string& name);
double NoteFrequency(int midi);

}  // namespace synth

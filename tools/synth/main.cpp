// Renders sound descriptions to WAV files, and measures WAV files.
//   firelane_synth render Sound/ButtonTouch.synth out/ButtonTouch.wav
//   firelane_synth measure out/*.wav out/*.ogg
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "Measure.h"
#include "Ogg.h"
#include "Render.h"
#include "Score.h"
#include "Wav.h"

namespace {

// Cuts at the first dot, not the last, so out/a.b.wav yields a. Only a forward slash separates
// directories.
std::string Stem(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.substr(0, name.find('.'));
}

// The arguments must stay in the order of the format string, since printf matches them by
// position.
void Print(const std::string& name, const synth::Levels& l) {
  std::printf(
      "%-15s %6.3f s  peak %5.1f  rms %5.1f  loudest100ms %5.1f  LUFS-M %5.1f  first/last %6.1f/%6.1f  seam/near %6.1f/%6.1f  "
      "bend seam/near %6.1f/%6.1f  maxstep %5.1f  dc %+.5f\n",
      name.c_str(), l.seconds, l.peakDb, l.rmsDb, l.loudestDb, l.momentaryLufs, l.startDb, l.endDb, l.seamDb, l.nearStepDb,
      l.seamBendDb, l.nearBendDb, l.maxStepDb, l.dc);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Firelane sound synthesiser"};
  // Exactly one subcommand must be given, so when render was not chosen, the code after its branch
  // can assume measure.
  app.require_subcommand(1);
  std::string input, output;
  auto* render = app.add_subcommand("render", "render a description to a WAV file");
  render->add_option("input", input, "the .synth description")->required();
  render->add_option("output", output, "the WAV file to write")->required();
  std::vector<std::string> files;
  auto* measure = app.add_subcommand("measure", "print the levels of WAV or Ogg Vorbis files (dBFS)");
  measure->add_option("files", files, "WAV or .ogg files")->required();
  // On a parse error or a help request this macro returns from main with CLI11's exit code.
  CLI11_PARSE(app, argc, argv);

  try {
    if (*render) {
      std::ifstream in(input);
      if (!in) throw std::runtime_error("cannot read " + input);
      std::stringstream text;
      text << in.rdbuf();
      // The score gets its name from the input file: Sound/ButtonTouch.synth passes ButtonTouch.
      const synth::Score score = synth::ParseScore(text.str(), Stem(input));
      const synth::Audio audio = synth::Render(score);
      if (!synth::WriteWav(output, audio)) throw std::runtime_error("cannot write " + output);
      return 0;
    }
    // Each line is printed before the next file is read, so a file that throws ends the run but
    // keeps the earlier results.
    for (const auto& f : files) Print(Stem(f), synth::Measure(synth::ReadSound(f)));
  } catch (const std::exception& e) {
    // Only render fills input, so an empty one means measure failed; the label then names the
    // subcommand instead of a file.
    std::fprintf(stderr, "firelane_synth: %s: %s\n", input.empty() ? "measure" : input.c_str(), e.what());
    return 1;
  }
  return 0;
}

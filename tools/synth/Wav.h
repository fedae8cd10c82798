#pragma once
// 16-bit PCM WAV files.
#include <string>

#include "Render.h"

namespace synth {

// False when the file cannot be written.
bool WriteWav(const std::string& path, const Audio& audio);
// Throws std::runtime_error for anything but 16-bit PCM.
Audio ReadWav(const std::string& path);

}  // namespace synth

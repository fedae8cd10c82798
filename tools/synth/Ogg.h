#pragma once
// Decoding the Ogg Vorbis files the build encodes, to measure what ships.
#include <string>

#include "Render.h"

namespace synth {

// Throws std::runtime_error when the file is no Ogg Vorbis stream.
Audio ReadOgg(const std::string& path);
// A .ogg file through ReadOgg, anything else through ReadWav.
Audio ReadSound(const std::string& path);

}  // namespace synth

#pragma once
// Writes what a renderer's current target shows to a PNG file. The image is encoded in memory
// and written through a temporary file and a rename: only a regular file is ever replaced (a
// FIFO cannot hang the writer, a device is never overwritten), and a short write is an error.
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

class Renderer;

bool SavePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);
bool SaveSurfacePng(SDL_Surface* surface, const std::string& path);
bool SaveScreenshot(Renderer& renderer, const std::string& path);

}  // namespace engine

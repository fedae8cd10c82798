#pragma once
// Writes what a renderer's current target shows to a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Renderer;

bool SavePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);
bool SaveScreenshot(Renderer& renderer, const std::string& path);

}  // namespace engine

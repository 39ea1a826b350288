// Reading back what was drawn and writing it as a picture: the screenshot path of the window and
// what the render tests inspect. Needs a current GL context.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace thumparo {

struct FramePixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // top row first, 4 bytes a pixel

  // The pixel at (x, y), y counted from the top; no bounds check.
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// The back buffer of the current context (what was drawn since the last swap).
FramePixels ReadFramePixels(int width, int height);

// Writes an 8-bit RGBA PNG, compressed for speed rather than size; false with a one-line `error`
// naming the file.
bool WritePng(const FramePixels& frame, const std::filesystem::path& file, std::string& error);

}  // namespace thumparo

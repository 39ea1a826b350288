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

// How hard a PNG is squeezed: fast for screenshots someone waits for (packed in bands on several
// threads, PackPngInBands), small for pictures kept.
enum class PngPacking { Fast, Small };

// Writes an 8-bit PNG, RGB when every pixel is opaque and RGBA otherwise; false with a one-line
// `error` naming the file.
bool WritePng(const FramePixels& frame, const std::filesystem::path& file, std::string& error,
              PngPacking packing = PngPacking::Fast);

// The picture `factor` times smaller on each side (each pixel the mean of a factor x factor
// block; a side that does not divide loses its last pixels). A factor below 2 copies it.
FramePixels ShrinkPicture(const FramePixels& frame, int factor);

}  // namespace thumparo

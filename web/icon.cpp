// The home-screen icon, drawn by the game's own sprite painter: the menu's green runner on the
// menu's sky, on a rounded square (a launcher cuts its own shape from the square's middle).
//   node thumparo-icon.js SIZE FILE    (writes a SIZE x SIZE PNG; exit 1 with one line on failure)
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "content/level/level_looks.h"
#include "content/menu/menu_parts.h"
#include "foundation/colour_names.h"
#include "frontend/gl/frame_capture.h"
#include "frontend/ui/sprite_painter.h"

namespace thumparo {
namespace {

// `picture`'s painted coverage, in `color`, over `frame` at (left, top). A texture's first row is
// its bottom one, a picture's its top one.
void Over(FramePixels& frame, const Texture& picture, Color color, int left, int top) {
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const size_t row = static_cast<size_t>(picture.height - 1 - y);
      const uint8_t* from = &picture.pixels[(row * picture.width + x) * 4];
      uint8_t* to = &frame.rgba[(static_cast<size_t>(y + top) * frame.width + x + left) * 4];
      const float alpha = from[3] / 255.0f * color.a;
      const float paint[3] = {color.r, color.g, color.b};
      for (int c = 0; c < 3; ++c)
        to[c] = static_cast<uint8_t>(std::clamp(
            (from[c] / 255.0f * paint[c] * alpha + to[c] / 255.0f * (1 - alpha)) * 255.0f + 0.5f,
            0.0f, 255.0f));
      to[3] = static_cast<uint8_t>(std::max<float>(to[3], alpha * 255.0f));
    }
}

}  // namespace
}  // namespace thumparo

int main(int argc, char** argv) {
  using namespace thumparo;
  const int size = argc == 3 ? std::atoi(argv[1]) : 0;
  if (size < 16 || size > 4096) {
    std::cerr << "usage: thumparo-icon SIZE FILE (SIZE 16 to 4096)\n";
    return 2;
  }
  FramePixels frame{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4, 0)};
  Over(frame, *PaintSprite(Sprite{"rounded", {100, 100}}, size), menu_colors::kSky, 0, 0);
  const int figure = size * 3 / 4;
  Over(frame, *PaintSprite(Sprite{"figure", {100, 100}}, figure), CrowdColor(colours::kGreen),
       (size - figure) / 2, (size - figure) / 2);
  std::string error;
  if (!WritePng(frame, argv[2], error, PngPacking::Small)) {
    std::cerr << "thumparo-icon: " << error << "\n";
    return 1;
  }
  return 0;
}

// colourvision KIND IN.png OUT.png: the picture as a player with KIND (protanopia or
// deuteranopia) sees it, written to OUT.png (colour_vision.h says how).
#include <iostream>
#include <string>

#include "colourvision/colour_vision.h"
#include "colourvision/png_pixels.h"

int main(int argc, char** argv) {
  using namespace thumparo::colourvision;
  if (argc != 4) {
    std::cerr << "usage: colourvision protanopia|deuteranopia IN.png OUT.png\n";
    return 2;
  }
  const auto deficiency = DeficiencyNamed(argv[1]);
  if (!deficiency) {
    std::cerr << "colourvision: KIND must be protanopia or deuteranopia, got '" << argv[1] << "'\n";
    return 2;
  }
  const std::string in = argv[2], out = argv[3];
  Picture picture;
  std::string error;
  if (!ReadPng(in, picture, error)) {
    std::cerr << "colourvision: " << error << "\n";
    return 1;
  }
  SimulatePixels(*deficiency, picture.rgba);
  if (!WritePng(out, picture, error)) {
    std::cerr << "colourvision: " << error << "\n";
    return 1;
  }
  return 0;
}

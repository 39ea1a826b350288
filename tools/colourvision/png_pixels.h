// A PNG file as RGBA bytes, rows top first, and back. A failure leaves an error line naming the
// file and what was wrong: a file that is not a PNG, a damaged one, one of more than 2^26 pixels
// (refused from its header alone); a failed write leaves no partial file under the name asked for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace thumparo::colourvision {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

bool ReadPng(const std::string& path, Picture& picture, std::string& error);
bool WritePng(const std::string& path, const Picture& picture, std::string& error);

}  // namespace thumparo::colourvision

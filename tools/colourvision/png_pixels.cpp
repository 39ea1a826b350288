/*
 * Moves pictures between PNG files and tightly packed RGBA bytes through libpng's simplified API.
 * Reading checks the header's size before allocating, then decodes into the caller's Picture.
 * Writing checks that the buffer matches the dimensions and goes through a temporary file.
 */
#include "colourvision/png_pixels.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace thumparo::colourvision {

bool ReadPng(const std::string& path, Picture& picture, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = path + ": not a readable PNG (" + image.message + ")";
    return false;
  }
  // Far beyond any screen; a header claiming more is refused before memory is asked for.
  constexpr uint64_t kMostPixels = uint64_t{1} << 26;
  // Widened to 64 bits before multiplying, since 65536 x 65536 would wrap to 0 in 32 bits and
  // pass.
  if (uint64_t{image.width} * image.height > kMostPixels) {
    error = path + ": " + std::to_string(image.width) + " x " + std::to_string(image.height) +
            " pixels is too large a picture";
    // The successful begin call left read state in image, which this early return must release.
    png_image_free(&image);
    return false;
  }
  // Set before PNG_IMAGE_SIZE, which derives the byte count from the format.
  image.format = PNG_FORMAT_RGBA;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgba.assign(PNG_IMAGE_SIZE(image), 0);
  // Row stride 0 means rows without padding. On failure the picture already has its new dimensions
  // and buffer, so callers must not use it.
  if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
    error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

bool WritePng(const std::string& path, const Picture& picture, std::string& error) {
  // The signs are checked before the casts to unsigned; a 2 x 3 picture needs exactly 24 bytes.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4) {
    error = path + ": no picture to write";
    return false;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGBA;
  // Written beside it and then moved over it, so a failure leaves no half picture.
  const std::string partial = path + ".partial";
  if (!png_image_write_to_file(&image, partial.c_str(), 0, picture.rgba.data(), 0, nullptr)) {
    error = path + ": cannot write (" + image.message + ")";
    std::remove(partial.c_str());
    return false;
  }
  std::error_code problem;
  // The error_code overload reports a failed move without throwing, so the partial file can still
  // be removed.
  std::filesystem::rename(partial, path, problem);
  if (problem) {
    error = path + ": cannot write (" + problem.message() + ")";
    std::remove(partial.c_str());
    return false;
  }
  return true;
}

}  // namespace thumparo::colourvision

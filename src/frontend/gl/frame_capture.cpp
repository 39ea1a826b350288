#include "frontend/gl/frame_capture.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "frontend/gl/gl.h"
#include "frontend/gl/png_bands.h"
#include "platform/data/file_access.h"
#include "platform/data/text_escape.h"

namespace thumparo {

namespace {

// Drivers that offer it hand the rows over top first themselves, saving a pass over the picture.
bool PacksTopRowFirst() {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i));
    if (name && std::strcmp(name, "GL_MESA_pack_invert") == 0) return true;
  }
  return false;
}

}  // namespace

FramePixels ReadFramePixels(int width, int height) {
  FramePixels frame;
  if (width <= 0 || height <= 0) return frame;
  frame.width = width;
  frame.height = height;
  frame.rgba.resize(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  const bool topRowFirst = PacksTopRowFirst();
  if (topRowFirst) glPixelStorei(GL_PACK_INVERT_MESA, GL_TRUE);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
  if (topRowFirst) {
    glPixelStorei(GL_PACK_INVERT_MESA, GL_FALSE);
    return frame;
  }
  // GL rows start at the bottom; pictures start at the top.
  const size_t row = static_cast<size_t>(width) * 4;
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(frame.rgba.begin() + static_cast<std::ptrdiff_t>(top * row),
                     frame.rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                     frame.rgba.begin() + static_cast<std::ptrdiff_t>(bottom * row));
  return frame;
}

FramePixels ShrinkPicture(const FramePixels& frame, int factor) {
  if (factor < 2) return frame;
  FramePixels small;
  small.width = frame.width / factor;
  small.height = frame.height / factor;
  small.rgba.resize(static_cast<size_t>(small.width) * small.height * 4);
  const int area = factor * factor;
  for (int y = 0; y < small.height; ++y)
    for (int x = 0; x < small.width; ++x)
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < factor; ++dy)
          for (int dx = 0; dx < factor; ++dx) sum += frame.At(x * factor + dx, y * factor + dy)[c];
        small.rgba[(static_cast<size_t>(y) * small.width + x) * 4 + c] =
            static_cast<uint8_t>((sum + area / 2) / area);
      }
  return small;
}

namespace {

struct PngWriter {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngWriter() {
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
  }
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error) *error = message;
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void AppendPngBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}

void FlushNothing(png_structp) {}

// libpng's own writing, its errors caught by setjmp. No object with a destructor lives here:
// a jump must not pass over one, and some compilers refuse a function that mixes the two.
bool WriteImage(png_structp png, png_infop info, std::string* packed, png_bytep* rows, int width,
                int height, bool opaque) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, packed, AppendPngBytes, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  if (opaque) png_set_filler(png, 0, PNG_FILLER_AFTER);  // skips each row's alpha bytes
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

bool Opaque(const FramePixels& frame) {
  for (size_t alpha = 3; alpha < frame.rgba.size(); alpha += 4)
    if (frame.rgba[alpha] != 255) return false;
  return true;
}

// The picture packed hard, in one piece; empty with `error` set when libpng gives up.
std::string PackSmall(const FramePixels& frame, bool opaque, std::string& error) {
  std::string packed;
  PngWriter out;
  out.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
  if (out.png) out.info = png_create_info_struct(out.png);
  if (!out.png || !out.info) {
    error = "out of memory";
    return {};
  }
  std::vector<png_bytep> rows(frame.height);
  for (int y = 0; y < frame.height; ++y) rows[y] = const_cast<png_bytep>(frame.At(0, y));
  if (!WriteImage(out.png, out.info, &packed, rows.data(), frame.width, frame.height, opaque))
    return {};
  return packed;
}

}  // namespace

bool WritePng(const FramePixels& frame, const std::filesystem::path& file, std::string& error,
              PngPacking packing) {
  const std::string shown = "screenshot " + EscapeControls(file.string()) + ": ";
  if (frame.width <= 0 || frame.height <= 0 ||
      frame.rgba.size() != static_cast<size_t>(frame.width) * frame.height * 4) {
    error = shown + "no picture to write";
    return false;
  }
  // A window's frame has no see-through pixels: without the alpha bytes there is a quarter less
  // to pack, and the picture is the same.
  const bool opaque = Opaque(frame);
  std::string why;
  const std::string packed =
      packing == PngPacking::Fast ? PackPngInBands(frame, !opaque) : PackSmall(frame, opaque, why);
  if (packed.empty()) {
    error = shown + (why.empty() ? "the picture could not be packed" : why);
    return false;
  }
  if (!ReplaceFile(file, packed, why)) {
    error = shown + "it " + why;
    return false;
  }
  return true;
}

}  // namespace thumparo

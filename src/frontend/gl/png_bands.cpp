#include "frontend/gl/png_bands.h"

#include <zlib.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace thumparo {

namespace {

constexpr int kMostBands = 4;
constexpr int kRowsPerBand = 64;  // fewer rows are not worth a thread

void PutBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.append(type, 4);
  out += data;
  const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
  PutBigEndian(out, static_cast<uint32_t>(crc32(0, bytes, static_cast<uInt>(out.size() - start))));
}

constexpr int kRowsAtOnce = 16;  // filtered and packed a few rows at a time, in a small buffer

// Rows [first, last) as PNG scanlines into `out`: a filter byte (1, "sub") and then each byte
// less the one a pixel to its left.
size_t Filter(const FramePixels& frame, int channels, int first, int last, Bytef* out) {
  const Bytef* start = out;
  for (int y = first; y < last; ++y) {
    *out++ = 1;
    const uint8_t* pixel = frame.At(0, y);
    for (int c = 0; c < channels; ++c) *out++ = pixel[c];
    for (int x = 1; x < frame.width; ++x) {
      pixel += 4;
      for (int c = 0; c < channels; ++c) *out++ = static_cast<Bytef>(pixel[c] - pixel[c - 4]);
    }
  }
  return static_cast<size_t>(out - start);
}

struct Band {
  std::string packed;  // raw deflate, ending on a byte boundary (or the stream's end)
  uLong adler = 1;
  size_t length = 0;  // bytes before packing
  bool ok = false;
};

// Packs all of `stream`'s input into `packed`, growing it as needed; false on a zlib error.
bool Deflate(z_stream& stream, std::string& packed, int flush) {
  for (;;) {
    if (stream.total_out == packed.size()) packed.resize(packed.size() * 2);
    stream.next_out = reinterpret_cast<Bytef*>(packed.data()) + stream.total_out;
    stream.avail_out = static_cast<uInt>(packed.size() - stream.total_out);
    const int result = deflate(&stream, flush);
    if (result == Z_STREAM_END) return true;
    if (result != Z_OK && result != Z_BUF_ERROR) return false;
    // Done once deflate leaves room over: all input taken and, for a flush, all of it written.
    if (stream.avail_out != 0) return flush != Z_FINISH && stream.avail_in == 0;
  }
}

void PackBand(const FramePixels& frame, int channels, int first, int last, bool final, Band& band) {
  z_stream stream{};
  if (deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
  const size_t line = static_cast<size_t>(frame.width) * channels + 1;
  std::vector<Bytef> rows(line * kRowsAtOnce);
  // A screen's picture packs to well under a quarter; more room is made when it does not.
  band.packed.resize(line * static_cast<size_t>(last - first) / 4 + 64);
  bool ok = true;
  for (int y = first; y < last && ok; y += kRowsAtOnce) {
    const int end = std::min(y + kRowsAtOnce, last);
    const size_t length = Filter(frame, channels, y, end, rows.data());
    band.adler = adler32(band.adler, rows.data(), static_cast<uInt>(length));
    band.length += length;
    stream.next_in = rows.data();
    stream.avail_in = static_cast<uInt>(length);
    // A sync flush ends a band on a byte boundary without closing the stream, so the next band's
    // blocks follow on; only the last band finishes it.
    const int flush = end < last ? Z_NO_FLUSH : final ? Z_FINISH : Z_SYNC_FLUSH;
    ok = Deflate(stream, band.packed, flush);
  }
  band.ok = ok;
  band.packed.resize(stream.total_out);
  deflateEnd(&stream);
}

}  // namespace

std::string PackPngInBands(const FramePixels& frame, bool withAlpha) {
  const int channels = withAlpha ? 4 : 3;
  const int bandCount =
      std::clamp(frame.height / kRowsPerBand, 1,
                 std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostBands));
  std::vector<Band> bands(static_cast<size_t>(bandCount));
  std::vector<std::thread> helpers;
  for (int b = 0; b < bandCount; ++b) {
    const int first = frame.height * b / bandCount, last = frame.height * (b + 1) / bandCount;
    const bool final = b == bandCount - 1;
    Band& band = bands[static_cast<size_t>(b)];
    if (final)
      PackBand(frame, channels, first, last, final, band);
    else
      helpers.emplace_back([&frame, channels, first, last, &band] {
        PackBand(frame, channels, first, last, false, band);
      });
  }
  for (std::thread& helper : helpers) helper.join();

  std::string idat = {0x78, 0x01};  // deflate, 32 KB window, fastest
  uLong adler = 1;
  for (const Band& band : bands) {
    if (!band.ok) return {};
    idat += band.packed;
    adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.length));
  }
  PutBigEndian(idat, static_cast<uint32_t>(adler));

  std::string header;
  PutBigEndian(header, static_cast<uint32_t>(frame.width));
  PutBigEndian(header, static_cast<uint32_t>(frame.height));
  header += {8, static_cast<char>(withAlpha ? 6 : 2), 0, 0, 0};  // 8 bits, RGB(A), no interlace
  std::string file = "\x89PNG\r\n\x1a\n";
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", idat);
  PutChunk(file, "IEND", {});
  return file;
}

}  // namespace thumparo

// A PNG made fast: the rows are filtered (each byte less the one a pixel to its left) and packed
// in bands on several threads at once, each band its own run of deflate at the lowest level, the
// bands joined into the one zlib stream a PNG holds. The same pixels as any other PNG writer
// gives, a few percent larger. Needs no GL; `frame` must be whole (width x height x 4 bytes).
#pragma once

#include <string>

#include "frontend/gl/frame_capture.h"

namespace thumparo {

// The whole PNG file: 8-bit RGB, or RGBA when `withAlpha`.
std::string PackPngInBands(const FramePixels& frame, bool withAlpha);

}  // namespace thumparo

/*
 * Decodes sRGB bytes to linear light through a table, multiplies each colour by a 3 × 3 matrix and
 * encodes the result as bytes again. SimulatePixels runs Simulate on one four-byte pixel at a
 * time. The only shared state is the lookup table, filled on first use and read-only afterwards.
 */
#include "colourvision/colour_vision.h"

#include <algorithm>
#include <cmath>

namespace thumparo::colourvision {

namespace {

// Machado, Oliveira and Fernandes, "A Physiologically-based Model for Simulation of Color Vision
// Deficiency", IEEE Transactions on Visualization and Computer Graphics 15(6), 2009: the
// precomputed matrices of the paper's table for severity 1.0, for linear RGB.
constexpr Matrix kProtanopia{{{0.152286, 1.052583, -0.204868},
                              {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};

// The 256 byte values in linear light, worked out once.
const std::array<double, 256>& LinearTable() {
  // A function-local static is initialised once even if several threads arrive together.
  static const std::array<double, 256> table = [] {
    std::array<double, 256> values{};
    for (int i = 0; i < 256; ++i) {
      const double c = i / 255.0;
      values[static_cast<size_t>(i)] =
          c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return values;
  }();
  return table;
}

}  // namespace

const Matrix& MatrixOf(Deficiency deficiency) {
  return deficiency == Deficiency::Protanopia ? kProtanopia : kDeuteranopia;
}

std::optional<Deficiency> DeficiencyNamed(std::string_view name) {
  if (name == "protanopia") return Deficiency::Protanopia;
  if (name == "deuteranopia") return Deficiency::Deuteranopia;
  return std::nullopt;
}

double ToLinear(uint8_t srgb) {
  return LinearTable()[srgb];
}

uint8_t ToSrgb(double linear) {
  // Negative weights can take a sum out of range: pure blue under protanopia gives red -0.204868,
  // which becomes 0 here.
  const double c = std::clamp(linear, 0.0, 1.0);
  const double v = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

Rgb Simulate(Deficiency deficiency, Rgb srgb) {
  const Matrix& m = MatrixOf(deficiency);
  // Each matrix row sums to 1 within a millionth, so greys stay grey, but only if the product is
  // taken in linear light.
  const double in[3] = {ToLinear(srgb[0]), ToLinear(srgb[1]), ToLinear(srgb[2])};
  Rgb out{};
  for (size_t row = 0; row < 3; ++row)
    out[row] = ToSrgb(m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2]);
  return out;
}

void SimulatePixels(Deficiency deficiency, std::span<uint8_t> rgba) {
  // Adding to i, rather than subtracting from size(), avoids unsigned wraparound on an empty span,
  // and an incomplete last pixel is left untouched.
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const Rgb seen = Simulate(deficiency, {rgba[i], rgba[i + 1], rgba[i + 2]});
    std::copy(seen.begin(), seen.end(), rgba.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace thumparo::colourvision

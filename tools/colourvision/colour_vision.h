// How a picture looks to a player without red-sensitive (protanopia) or green-sensitive
// (deuteranopia) cones: each pixel's linear RGB times the deficiency's matrix, clamped and
// turned back to sRGB. Alpha is kept. Pure functions.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace thumparo::colourvision {

enum class Deficiency { Protanopia, Deuteranopia };

using Matrix = std::array<std::array<double, 3>, 3>;  // rows; out = M × in

const Matrix& MatrixOf(Deficiency deficiency);
// "protanopia" or "deuteranopia"; nothing for another word.
std::optional<Deficiency> DeficiencyNamed(std::string_view name);

// The sRGB transfer curve and its inverse (IEC 61966-2-1).
double ToLinear(uint8_t srgb);
uint8_t ToSrgb(double linear);

using Rgb = std::array<uint8_t, 3>;
Rgb Simulate(Deficiency deficiency, Rgb srgb);
// Every pixel of RGBA bytes, in place.
void SimulatePixels(Deficiency deficiency, std::span<uint8_t> rgba);

}  // namespace thumparo::colourvision

// audiogaps FILE [MIN_MS]: the gaps of silence in a recording of raw 32-bit float stereo at
// 44100 Hz (SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=FILE), each at least MIN_MS long (default 2).
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "audiogaps/silence_scan.h"

// Exit status is 2 for wrong arguments, 1 for a file that cannot be opened and 0 once the report
// is printed, however many gaps it counts.
int main(int argc, char** argv) {
  constexpr int kRate = 44100;
  constexpr int kChannels = 2;
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: audiogaps FILE [MIN_MS]  (raw float stereo, 44100 Hz)\n";
    return 2;
  }
  double minMs = 2;
  if (argc == 3) {
    try {
      minMs = std::stod(argv[2]);
    } catch (const std::exception&) {
      // Text that stod cannot convert becomes a value the next check refuses, so both kinds of bad
      // input share one message.
      minMs = -1;
    }
    // Written as a negation so that NaN, which stod accepts, is refused too; minMs <= 0 would let
    // it through.
    if (!(minMs > 0)) {
      std::cerr << "audiogaps: MIN_MS must be a number of milliseconds above 0, got '" << argv[2]
                << "'\n";
      return 2;
    }
  }
  std::ifstream file(argv[1], std::ios::binary);
  if (!file) {
    std::cerr << "audiogaps: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Whole division drops an incomplete sample at the end: 10 bytes give 2 floats.
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::copy_n(bytes.data(), samples.size() * sizeof(float),
              reinterpret_cast<char*>(samples.data()));
  // The cast rounds down to whole frames: 2 ms is 88.2 frames, so 88 are passed.
  const auto scan =
      thumparo::audiogaps::FindGaps(samples, kChannels, static_cast<int64_t>(minMs * kRate / 1000));
  const auto ms = [](int64_t frames) { return 1000.0 * static_cast<double>(frames) / kRate; };
  std::printf(
      "%s: %.1f s, %zu gaps of silence of %.1f ms or more, %.0f ms in all, longest %.1f ms\n",
      argv[1], static_cast<double>(scan.frames) / kRate, scan.gaps.size(), minMs,
      ms(scan.silentFrames()), ms(scan.longestFrames()));
  return 0;
}

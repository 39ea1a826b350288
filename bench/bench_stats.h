// Small statistics the benchmarks print their counters from. Both take a non-empty list.
#pragma once

#include <algorithm>
#include <numeric>
#include <vector>

namespace thumparo::bench {

// The middle value (the mean of the two middle ones for an even count).
inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

inline double Mean(const std::vector<double>& values) {
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

}  // namespace thumparo::bench

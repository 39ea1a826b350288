// The bot's crowd members and diamonds indexed by z once a level, so each frame walks only those
// within reach.
#include <algorithm>

#include "app/bot/bot.h"

namespace thumparo {

void Bot::ZIndex::Build(std::span<const Footprint> pieces) {
  byZ_.clear();
  for (size_t i = 0; i < pieces.size(); ++i)
    byZ_.emplace_back(pieces[i].at.z, static_cast<uint32_t>(i));
  std::sort(byZ_.begin(), byZ_.end());
  window_.clear();
  window_.reserve(byZ_.size());
  begin_ = end_ = 0;
}

std::span<const Bot::ZIndex::Entry> Bot::ZIndex::Range(float from, float to) const {
  const auto below = [](const Entry& entry, float z) { return entry.first < z; };
  const auto above = [](float z, const Entry& entry) { return z < entry.first; };
  const auto begin = std::lower_bound(byZ_.begin(), byZ_.end(), from, below);
  const auto end = std::upper_bound(begin, byZ_.end(), to, above);
  // From a pointer and a length: not every standard library makes a span of two iterators.
  return {byZ_.data() + (begin - byZ_.begin()), static_cast<size_t>(end - begin)};
}

const std::vector<uint32_t>& Bot::ZIndex::Window(float from, float to) {
  const std::span<const Entry> range = Range(from, to);
  const size_t begin = static_cast<size_t>(range.data() - byZ_.data());
  const size_t end = begin + range.size();
  // The window moves on a little each frame: take out those it has left, put in those it has
  // reached, each where survey order puts it (the indices are all different).
  const auto remove = [this](size_t first, size_t last) {
    for (size_t i = first; i < last; ++i)
      window_.erase(std::lower_bound(window_.begin(), window_.end(), byZ_[i].second));
  };
  const auto add = [this](size_t first, size_t last) {
    for (size_t i = first; i < last; ++i)
      window_.insert(std::lower_bound(window_.begin(), window_.end(), byZ_[i].second),
                     byZ_[i].second);
  };
  remove(begin_, std::min(begin, end_));
  remove(std::max(end, begin_), end_);
  add(begin, std::min(begin_, end));
  add(std::max(end_, begin), end);
  begin_ = begin;
  end_ = end;
  return window_;
}

}  // namespace thumparo

// What a window's frames came to, for --frame-stats: the frames drawn a second once the first
// `warmUp` seconds are past (the game's start, the scene's scale finding its level), and the
// scales the 3D scene was drawn at over those frames. Fed once a frame with the time since the
// frame before; no clock of its own.
#pragma once

#include <string>

namespace thumparo {

class FrameStats {
 public:
  explicit FrameStats(double warmUp = 2.0) : warmUp_(warmUp) {}

  void AddFrame(double seconds, float sceneScale);
  // One line, "frame stats: fps F scale S (lowest L, highest H) over N frames in T s after the
  // first W s"; fps 0 and no scales when no frame came after the warm-up.
  std::string Line() const;

 private:
  double warmUp_;
  double elapsed_ = 0;  // since the first frame
  double counted_ = 0;  // of it, after the warm-up
  long frames_ = 0;
  float last_ = 0, lowest_ = 0, highest_ = 0;
};

}  // namespace thumparo

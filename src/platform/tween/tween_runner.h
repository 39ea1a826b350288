// The tweening facility: animations of transforms, colours and UI positions over game time.
// The engine calls Step() once per frame with the frame's scaled time.
#pragma once

namespace thumparo {

class Engine;

class TweenRunner {
 public:
  explicit TweenRunner(Engine& engine);
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  void Step(float seconds);

 private:
  Engine& engine_;
};

}  // namespace thumparo

// Where the 3D scene is drawn when it is drawn smaller than the window: a colour and depth buffer
// of its own at the scaled size, stretched over the whole window (linearly filtered; at exactly
// half, each pixel doubled) before the UI is drawn on top at the window's own size, so the text
// stays sharp. At a scale of 1 there is
// no buffer of its own: the scene goes straight into the window, pixel for pixel as it always did.
//
// Begin() and End() bracket the scene's drawing, with the window's framebuffer bound before and
// after. A driver that cannot give the buffer (an incomplete framebuffer, a window that is
// multisampled, which cannot be blitted into) gets the scene at full size, and Failure() says why
// once. Needs the window's GL context current from the first Begin() to the destructor.
#pragma once

#include <string>

#include "frontend/gl/gl.h"
#include "frontend/scene/resolution_scaler.h"

namespace thumparo {

class SceneTarget {
 public:
  SceneTarget() = default;
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // Binds where the scene of a `width` x `height` window drawn at `scale` goes; returns the size to
  // draw it at (the window's own when the scale is 1 or no buffer can be had).
  ScaledSize Begin(int width, int height, float scale);
  // Stretches the scene over the window and binds the window's framebuffer; nothing at full size.
  void End();

  // Empty while the buffer works (or was never needed); else why the scene is drawn at full size.
  const std::string& Failure() const { return failure_; }

 private:
  bool Make(ScaledSize size);
  void Release();

  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
  ScaledSize made_;            // the buffers' size
  ScaledSize window_, drawn_;  // this frame's
  bool inUse_ = false;         // Begin() bound the buffer
  bool checkedWindow_ = false;
  std::string failure_;
};

}  // namespace thumparo

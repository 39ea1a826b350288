#include "frontend/scene/scene_target.h"

namespace thumparo {

SceneTarget::~SceneTarget() {
  Release();
}

void SceneTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = colour_ = depth_ = 0;
  made_ = {};
}

bool SceneTarget::Make(ScaledSize size) {
  Release();
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &colour_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width, size.height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.width, size.height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    failure_ = "the scene's own buffer of " + std::to_string(size.width) + " x " +
               std::to_string(size.height) + " is incomplete (status " + std::to_string(status) +
               "); the scene is drawn at full size";
    Release();
    return false;
  }
  made_ = size;
  return true;
}

ScaledSize SceneTarget::Begin(int width, int height, float scale) {
  window_ = {width, height};
  drawn_ = ScaleSize(width, height, scale);
  inUse_ = false;
  const bool smaller = drawn_.width < width || drawn_.height < height;
  if (!smaller || !failure_.empty()) {
    // Full size after all: the buffer's memory goes back.
    if (framebuffer_) Release();
    drawn_ = window_;
    return drawn_;
  }
  if (!checkedWindow_) {
    checkedWindow_ = true;
    // A blit may not write into a multisampled framebuffer (OpenGL ES 3.0, WebGL 2).
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    if (samples > 0) {
      failure_ = "the window is multisampled; the scene is drawn at full size";
      drawn_ = window_;
      return drawn_;
    }
  }
  if ((made_.width != drawn_.width || made_.height != drawn_.height) && !Make(drawn_)) {
    drawn_ = window_;
    return drawn_;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  inUse_ = true;
  return drawn_;
}

void SceneTarget::End() {
  if (!inUse_) return;
  inUse_ = false;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);  // a blit is clipped by it
  // At exactly half each pixel becomes two by two, as sharp as the scene in a window of half the
  // size, and a software renderer fills that a quarter faster than a filtered stretch.
  const bool doubled = drawn_.width * 2 == window_.width && drawn_.height * 2 == window_.height;
  glBlitFramebuffer(0, 0, drawn_.width, drawn_.height, 0, 0, window_.width, window_.height,
                    GL_COLOR_BUFFER_BIT, doubled ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace thumparo

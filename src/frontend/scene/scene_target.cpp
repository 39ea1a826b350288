#include "frontend/scene/scene_target.h"

namespace thumparo {

namespace {

// One triangle over the whole window, its texture coordinates 0..1 across the window's pixels.
constexpr const char* kStretchVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vUv = corner * 0.5 + 0.5;
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Full precision on a phone too: a window's width in texels needs more than mediump's.
constexpr const char* kStretchFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
out vec4 outColor;
void main() {
  outColor = texture(uScene, vUv);
}
)";

}  // namespace

SceneTarget::~SceneTarget() {
  Release();
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

void SceneTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteTextures(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = colour_ = depth_ = 0;
  filter_ = 0;
  made_ = {};
}

bool SceneTarget::MakeStretch() {
  if (stretch_.Id()) return true;
  std::string error;
  if (!stretch_.Build("scene-stretch", kStretchVertex, kStretchFragment, error)) {
    failure_ = error + "; the scene is drawn at full size";
    return false;
  }
  stretch_.Use();
  glUniform1i(stretch_.Uniform("uScene"), 0);
  glUseProgram(0);
  glGenVertexArrays(1, &emptyVao_);
  return true;
}

bool SceneTarget::Make(ScaledSize size) {
  Release();
  if (!MakeStretch()) return false;
  glGenFramebuffers(1, &framebuffer_);
  glGenTextures(1, &colour_);
  glGenRenderbuffers(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.width, size.height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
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
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, window_.width, window_.height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour_);
  // At exactly half each pixel becomes two by two, as sharp as the scene in a window of half the
  // size, and a software renderer fills that a quarter faster than a filtered stretch.
  const bool doubled = drawn_.width * 2 == window_.width && drawn_.height * 2 == window_.height;
  const GLint filter = doubled ? GL_NEAREST : GL_LINEAR;
  if (filter != filter_) {
    filter_ = filter;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  }
  // A triangle rather than a blit: drawing it is the cheaper fill on a software renderer, and it
  // may go into a multisampled window, which a blit may not.
  stretch_.Use();
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
  glDepthMask(GL_TRUE);
}

}  // namespace thumparo

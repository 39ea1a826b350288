/*
 * Collects quads as triangles in a CPU array and sends them to GL in batches that share one
 * texture and one fill mask. Quad() flushes the running batch when either changes, and End()
 * flushes the last one. Begin() sets the GL state, program and buffers that each Flush() relies
 * on, so other GL code must not change them in between. Textures are uploaded on first use and
 * kept until the painter is destroyed.
 */
#include "frontend/ui/ui_painter.h"

#include <cstddef>

#include "frontend/gl/gl_textures.h"

namespace thumparo {

namespace {

// Maps drawable pixels to clip space: 0 becomes -1 and the full viewport size becomes 1. The
// attribute locations must match those set up in Initialize().
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
uniform vec2 uViewport;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
void main() {
  vUv = aUv;
  vLocal = aLocal;
  vColor = aColor;
  gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The fill rule of a filled image; FillShows() in ui_layout.cpp is the same rule on the CPU.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uFillMethod;  // 0 none, 1 horizontal, 2 vertical, 3 radial
uniform int uFillOrigin;  // 0 left, 1 bottom, 2 right, 3 top
uniform int uClockwise;
uniform float uFillAmount;
out vec4 fragColor;

bool Shows() {
  if (uFillMethod == 0 || uFillAmount >= 1.0) return true;
  if (!(uFillAmount > 0.0)) return false;
  bool fromFar = uFillOrigin == 2 || uFillOrigin == 3;
  if (uFillMethod == 1) return fromFar ? vLocal.x >= 1.0 - uFillAmount : vLocal.x <= uFillAmount;
  if (uFillMethod == 2) return fromFar ? vLocal.y >= 1.0 - uFillAmount : vLocal.y <= uFillAmount;
  const float kPi = 3.14159265358979;
  float start = uFillOrigin == 0 ? kPi : uFillOrigin == 1 ? -kPi / 2.0 : uFillOrigin == 2 ? 0.0 : kPi / 2.0;
  vec2 p = vLocal - vec2(0.5);
  float swept = atan(p.y, p.x) - start;
  if (uClockwise != 0) swept = -swept;
  swept = mod(swept, 2.0 * kPi);
  return swept <= uFillAmount * 2.0 * kPi;
}

void main() {
  if (!Shows()) discard;
  fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace

// The GL context must still be current here if anything was created. The zero checks let a painter
// that was never initialised go without a GL call.
UiPainter::~UiPainter() {
  for (auto& [key, uploaded] : textures_) glDeleteTextures(1, &uploaded.id);
  if (white_) glDeleteTextures(1, &white_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiPainter::Initialize(std::string& error) {
  if (!program_.Build("ui", kVertexShader, kFragmentShader, error)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  // The buffer has to be bound before the attributes are described, since each
  // glVertexAttribPointer call records the buffer bound at that moment.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto attribute = [](GLuint index, GLint size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
  };
  attribute(0, 2, offsetof(Vertex, position));
  attribute(1, 2, offsetof(Vertex, uv));
  attribute(2, 2, offsetof(Vertex, local));
  attribute(3, 4, offsetof(Vertex, color));
  glBindVertexArray(0);
  if (glGetError() != GL_NO_ERROR) {
    error = "ui: the GL driver refused the UI's vertex buffers";
    return false;
  }
  return true;
}

// One white pixel, so that texture times vertex colour gives the plain colour and solid shapes can
// share the shader with pictures. Made on first use; in a dry pass it stays 0 if not yet made.
GLuint UiPainter::White() {
  if (!white_ && !dry_)
    white_ =
        GlTextureCache::Upload(thumparo::Texture{"UiWhite", 1, 1, {255, 255, 255, 255}}, false);
  return white_;
}

GLuint UiPainter::PictureTexture(const TextureRef& texture) {
  if (!texture || dry_) return White();
  // The key is a bare address, so the entry also holds a reference to the picture. Without it a
  // freed picture's address could be reused by a new one, which would then be drawn with the old
  // upload.
  Uploaded& uploaded = textures_[texture.get()];
  if (!uploaded.id) {
    uploaded.source = texture;
    uploaded.id = GlTextureCache::Upload(*texture, false);
  }
  return uploaded.id;
}

void UiPainter::Begin(int width, int height) {
  drawCalls_ = 0;
  // The shader divides by the viewport, hence at least 1 on each axis.
  viewport_ = Vec2(std::max(width, 1), std::max(height, 1));
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  // Quads list their corners clockwise, which GL's default winding takes for back faces, so
  // culling would remove them.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha uses GL_ONE for the source so an opaque target stays opaque: 0.5 drawn over 1 gives 0.5
  // + 1 * 0.5 = 1, where GL_SRC_ALPHA would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  glUniform2f(program_.Uniform("uViewport"), viewport_.x, viewport_.y);
  glUniform1i(program_.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  vertices_.clear();
  batchTexture_ = 0;
}

void UiPainter::End() {
  // Sends the last batch, which no later change of texture or fill would push out.
  Flush();
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

void UiPainter::Quad(GLuint texture, const std::array<Vec2, 4>& corners, const UiBox& uv,
                     const UiBox& local, Color color, const FillMask& fill) {
  // Returns before the batch is touched, so an invisible quad does not split it. In a dry pass the
  // caller has by now painted its picture or text, which is all that pass is for.
  if (color.a <= 0 || dry_) return;
  // The flush must come before the new texture and fill are stored, or the waiting quads would be
  // drawn with them. Only neighbours are merged, to keep the paint order: textures A, A, B, A take
  // three draw calls.
  if (texture != batchTexture_ || !(fill == batchFill_)) {
    Flush();
    batchTexture_ = texture;
    batchFill_ = fill;
  }
  const Vertex bl{corners[0], uv.min, local.min, color};
  const Vertex tl{corners[1], {uv.min.x, uv.max.y}, {local.min.x, local.max.y}, color};
  const Vertex tr{corners[2], uv.max, local.max, color};
  const Vertex br{corners[3], {uv.max.x, uv.min.y}, {local.max.x, local.min.y}, color};
  // Two triangles that share the diagonal from bottom-left to top-right.
  vertices_.insert(vertices_.end(), {bl, tl, tr, bl, tr, br});
}

void UiPainter::Rect(const UiBox& box, Color color) {
  Quad(White(), {box.min, Vec2(box.min.x, box.max.y), box.max, Vec2(box.max.x, box.min.y)},
       {{0, 0}, {1, 1}}, {{0, 0}, {1, 1}}, color);
}

void UiPainter::Flush() {
  if (vertices_.empty()) return;
  // Bound here and not in Quad(), because an upload made while quads were waiting may have changed
  // the binding.
  glBindTexture(GL_TEXTURE_2D, batchTexture_);
  // The enum values go to the shader as plain numbers, so their order must match the numbering in
  // the comments on its uniforms.
  glUniform1i(program_.Uniform("uFillMethod"), static_cast<int>(batchFill_.method));
  glUniform1i(program_.Uniform("uFillOrigin"), static_cast<int>(batchFill_.origin));
  glUniform1i(program_.Uniform("uClockwise"), batchFill_.clockwise ? 1 : 0);
  glUniform1f(program_.Uniform("uFillAmount"), batchFill_.amount);
  // Replaces the buffer's whole contents for each batch, so drawing can start at vertex 0 every
  // time.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++drawCalls_;
  vertices_.clear();
}

}  // namespace thumparo

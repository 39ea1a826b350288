// The GL side of the UI: textured, coloured quads in drawable pixels (origin bottom-left) with an
// optional fill mask, batched while the texture and fill stay the same. Needs a current GL
// context from Initialize() on; Begin() and End() bracket one frame's UI.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/gl/gl.h"
#include "frontend/gl/gl_program.h"
#include "platform/math/math.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace thumparo {

struct FillMask {
  FillMethod method = FillMethod::None;
  FillOrigin origin = FillOrigin::Left;
  bool clockwise = true;
  float amount = 1;
  bool operator==(const FillMask&) const = default;
};

class UiPainter {
 public:
  UiPainter() = default;
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  bool Initialize(std::string& error);
  void Begin(int width, int height);
  void End();
  int DrawCalls() const { return drawCalls_; }

  // A quad with corners bottom-left, top-left, top-right, bottom-right in drawable pixels.
  // `uv` spans the texture over it; `local` is where it lies across its widget (0..1), which
  // the fill mask reads.
  void Quad(GLuint texture, const std::array<Vec2, 4>& corners, const UiBox& uv, const UiBox& local,
            Color color, const FillMask& fill = {});
  // A plain rectangle in drawable pixels.
  void Rect(const UiBox& box, Color color);

  GLuint White();
  // The GL copy of a painted picture (clamped edges, mipmapped), uploaded once.
  GLuint PictureTexture(const TextureRef& texture);

  // While dry, nothing is drawn or uploaded and no GL call is made (textures come back as 0):
  // a pass that only makes what the next frame will need.
  void SetDry(bool dry) { dry_ = dry; }

 private:
  struct Vertex {
    Vec2 position;
    Vec2 uv;
    Vec2 local;
    Color color;
  };
  void Flush();

  GlProgram program_;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLuint white_ = 0;
  std::vector<Vertex> vertices_;
  GLuint batchTexture_ = 0;
  FillMask batchFill_;
  Vec2 viewport_{1, 1};
  int drawCalls_ = 0;
  bool dry_ = false;
  struct Uploaded {
    TextureRef source;
    GLuint id = 0;
  };
  std::unordered_map<const Texture*, Uploaded> textures_;
};

}  // namespace thumparo

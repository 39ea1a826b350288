// A camera: a perspective view from its object's transform, looking along the transform's
// forward axis (+z) with +y up and +x to the right (a left-handed view, like the world).
//
// Screen points are in pixels with the origin at the bottom-left of the screen
// (engine.ScreenWidth() x engine.ScreenHeight()); viewport points run from (0, 0) at the
// bottom-left to (1, 1) at the top-right. In both, z is the distance in front of the camera along
// its forward axis; conversions between screen and viewport keep z as it is.
#pragma once

#include "platform/core/component.h"
#include "platform/math/math.h"
#include "platform/render/render_list.h"

namespace thumparo {

class Camera final : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  // The scene's main camera (see RenderScene::MainCamera); null when no camera is enabled.
  static Camera* Main(Engine& engine);

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  // behind everything when there is no sky

  float Aspect() const;  // screen width / height
  Mat4 ViewMatrix() const;
  // Maps the view to OpenGL clip space (depth -1 at the near plane, +1 at the far plane).
  Mat4 ProjectionMatrix() const;

  Vec3 ScreenToViewportPoint(const Vec3& screen) const;
  Vec3 ScreenToViewportPoint(const Vec2& screen) const {
    return ScreenToViewportPoint(Vec3(screen, 0));
  }
  Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
  // A point behind the camera comes out mirrored, with a negative z.
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Vec3 WorldToScreenPoint(const Vec3& world) const;

 private:
  RenderListSlot listSlot_;
};

}  // namespace thumparo

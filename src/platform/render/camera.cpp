/*
 * Keeps a camera in the render scene's list while it is enabled and converts points between world,
 * viewport and screen. A world point passes through the view and projection matrices, is divided
 * by clip w and is then scaled to pixels. Both matrices are computed on each call, so they follow
 * the current transform, lens fields and screen size.
 */
#include "platform/render/camera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/render_scene.h"

namespace thumparo {

void Camera::OnEnable() {
  GetEngine().GetRender().cameras.Add(*this, listSlot_);
}

void Camera::OnDisable() {
  GetEngine().GetRender().cameras.Remove(listSlot_);
}

Camera* Camera::Main(Engine& engine) {
  return engine.GetRender().MainCamera();
}

float Camera::Aspect() const {
  return static_cast<float>(GetEngine().ScreenWidth()) /
         static_cast<float>(GetEngine().ScreenHeight());
}

Mat4 Camera::ViewMatrix() const {
  // The inverse of the camera's pose without its scale.
  const Transform& transform = GetTransform();
  // The conjugate equals the inverse only for a unit quaternion.
  const Mat4 rotation = glm::mat4_cast(glm::conjugate(transform.Rotation()));
  // translate multiplies on the right, so a point is moved by the negated position first and
  // rotated second.
  return glm::translate(rotation, -transform.Position());
}

Mat4 Camera::ProjectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
  return {screen.x / static_cast<float>(GetEngine().ScreenWidth()),
          screen.y / static_cast<float>(GetEngine().ScreenHeight()), screen.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
  return {viewport.x * static_cast<float>(GetEngine().ScreenWidth()),
          viewport.y * static_cast<float>(GetEngine().ScreenHeight()), viewport.z};
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Vec4 view = ViewMatrix() * Vec4(world, 1.0f);
  const Vec4 clip = ProjectionMatrix() * view;
  // A point level with the camera has w of 0; the viewport centre stands in for the impossible
  // division.
  if (clip.w == 0.0f) return {0.5f, 0.5f, view.z};
  const Vec2 ndc = Vec2(clip) / clip.w;
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

}  // namespace thumparo

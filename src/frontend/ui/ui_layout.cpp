/*
 * Pure functions that map points between the window, the canvas and the engine's screen, and
 * settle fills, button colours, text alignment and slice edges. They hold no state and make no GL
 * calls, so drawing and input can both use them and agree.
 */
#include "frontend/ui/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace thumparo {

UiBox LetterboxArea(Vec2 reference, int width, int height) {
  const CanvasMapping mapping = CanvasMapping::Fit(reference, width, height);
  return {mapping.offset, mapping.offset + glm::max(reference, Vec2(1, 1)) * mapping.scale};
}

Vec2 WindowToEngine(Vec2 windowPoint, Vec2 windowSize, int engineWidth, int engineHeight,
                    Vec2 reference) {
  const int windowWidth = std::max(1, static_cast<int>(std::lround(windowSize.x)));
  const int windowHeight = std::max(1, static_cast<int>(std::lround(windowSize.y)));
  // Flips y from top-left to bottom-left origin: in a window 600 high, y = 0 becomes 600.
  const Vec2 screen(windowPoint.x, static_cast<float>(windowHeight) - windowPoint.y);
  const Vec2 canvas = CanvasMapping::Fit(reference, windowWidth, windowHeight).ToCanvas(screen);
  return CanvasMapping::Fit(reference, engineWidth, engineHeight).ToScreen(canvas);
}

namespace {

// Radians, anticlockwise from the positive x axis with y up, to match atan2 below.
float StartAngle(FillOrigin origin) {
  constexpr float kPi = std::numbers::pi_v<float>;
  switch (origin) {
    case FillOrigin::Left:
      return kPi;
    case FillOrigin::Bottom:
      return -kPi / 2;
    case FillOrigin::Right:
      return 0;
    case FillOrigin::Top:
      return kPi / 2;
  }
  return 0;
}

}  // namespace

// The fragment shader in ui_painter.cpp repeats this rule, so a change here has to be made there
// as well.
bool FillShows(FillMethod method, FillOrigin origin, bool clockwise, float amount, Vec2 local) {
  if (method == FillMethod::None || amount >= 1) return true;
  if (!(amount > 0)) return false;
  const bool fromFar = origin == FillOrigin::Right || origin == FillOrigin::Top;
  switch (method) {
    case FillMethod::Horizontal:
      return fromFar ? local.x >= 1 - amount : local.x <= amount;
    case FillMethod::Vertical:
      return fromFar ? local.y >= 1 - amount : local.y <= amount;
    case FillMethod::Radial: {
      constexpr float kTurn = 2 * std::numbers::pi_v<float>;
      const Vec2 p = local - Vec2(0.5f, 0.5f);
      float swept = std::atan2(p.y, p.x) - StartAngle(origin);
      if (clockwise) swept = -swept;
      // fmod keeps the sign, so a negative angle is moved up by one turn. Clockwise from Top, the
      // point straight to the right gives 0 - 90 = -90 degrees, negated to 90, and so shows once
      // the amount passes a quarter.
      swept = std::fmod(swept, kTurn);
      if (swept < 0) swept += kTurn;
      return swept <= amount * kTurn;
    }
    case FillMethod::None:
      break;
  }
  return true;
}

Color PressedLook(Color color) {
  return {Vec3(color) * 0.78f, color.a};
}

Color DisabledLook(Color color) {
  const float grey = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
  const Vec3 muted = glm::mix(Vec3(color), Vec3(grey), 0.65f) * 0.9f;
  return {muted, color.a * 0.6f};
}

// Relies on the enum running row by row, three to a row, from upper left. Room may be negative:
// centred text 140 wide in a box of 100 has -40 of room and starts 20 left of the box.
Vec2 AlignText(TextAlignment alignment, const UiBox& box, Vec2 textSize) {
  const int index = static_cast<int>(alignment);
  const int column = index % 3;  // left, centre, right
  const int row = index / 3;     // upper, middle, lower
  const Vec2 room = box.Size() - textSize;
  const float x = box.min.x + room.x * 0.5f * static_cast<float>(column);
  const float y = box.min.y + room.y * (row == 0 ? 1.0f : row == 1 ? 0.5f : 0.0f);
  return {x, y};
}

SliceSpans SliceAxis(float length, float cornerLength, float uvBorder) {
  // The corner gets at most half the length, so the edges never cross: a length of 30 with a
  // corner of 20 gives 15 and an empty middle. The uv edges stay put, so the corner picture is
  // squeezed, not cropped.
  const float corner = std::clamp(cornerLength, 0.0f, std::max(0.0f, length) * 0.5f);
  return {{0, corner, length - corner, length}, {0, uvBorder, 1 - uvBorder, 1}};
}

}  // namespace thumparo

#include "frontend/scene/figure_faces.h"

#include <cmath>
#include <numbers>

namespace thumparo {

namespace {

constexpr Color kEye{0.1f, 0.1f, 0.14f, 1};
constexpr Color kMouth{0.42f, 0.09f, 0.12f, 1};
constexpr Color kStar{1.0f, 0.86f, 0.2f, 1};
constexpr Color kTeeth{0.97f, 0.97f, 0.94f, 1};

// The eyes sit level with the head's middle, the mouth below; both just proud of the ball.
constexpr float kEyeX = 0.072f, kEyeY = 0.225f, kEyeZ = 0.19f;
constexpr float kMouthY = 0.12f, kMouthZ = 0.175f;

void Piece(std::vector<FigureAccessory>& pieces, MeshKind mesh, Vec3 at, Vec3 size,
           const Color& color, float tilt = 0) {
  pieces.push_back({FigurePart::Head, mesh, at, size, Vec3(0, 0, tilt), color});
}

void Eyes(std::vector<FigureAccessory>& pieces, Vec3 size, float lift, float tilt) {
  for (const float side : {-1.0f, 1.0f})
    Piece(pieces, MeshKind::Sphere, {kEyeX * side, kEyeY + lift, kEyeZ}, size, kEye, tilt * side);
}

}  // namespace

void FacePieces(FigureMood mood, float time, std::vector<FigureAccessory>& pieces) {
  pieces.clear();
  switch (mood) {
    case FigureMood::Neutral:
      Eyes(pieces, {0.05f, 0.07f, 0.04f}, 0, 0);
      Piece(pieces, MeshKind::Sphere, {0, kMouthY, kMouthZ}, {0.085f, 0.03f, 0.04f}, kMouth);
      return;
    case FigureMood::Grin:
      // Cheeks pushed up: the eyes squeeze into flat arcs and rise.
      Eyes(pieces, {0.065f, 0.03f, 0.04f}, 0.012f, 0);
      Piece(pieces, MeshKind::Sphere, {0, kMouthY - 0.008f, kMouthZ - 0.004f},
            {0.14f, 0.07f, 0.05f}, kMouth);
      Piece(pieces, MeshKind::Box, {0, kMouthY + 0.01f, kMouthZ + 0.014f}, {0.1f, 0.022f, 0.02f},
            kTeeth);
      return;
    case FigureMood::Wince:
      // Screwed shut, tipped towards the nose; the mouth pressed into a short line.
      Eyes(pieces, {0.07f, 0.018f, 0.04f}, 0, -22);
      Piece(pieces, MeshKind::Box, {0, kMouthY, kMouthZ}, {0.08f, 0.016f, 0.035f}, kMouth, 8);
      return;
    case FigureMood::Dizzy: {
      for (const float side : {-1.0f, 1.0f})
        for (const float turn : {45.0f, -45.0f})
          Piece(pieces, MeshKind::Box, {kEyeX * side, kEyeY, kEyeZ}, {0.075f, 0.016f, 0.035f}, kEye,
                turn);
      Piece(pieces, MeshKind::Sphere, {0, kMouthY - 0.01f, kMouthZ}, {0.055f, 0.06f, 0.04f},
            kMouth);
      constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
      for (int k = 0; k < 3; ++k) {
        const float angle = time * 4.0f + kTwoPi * static_cast<float>(k) / 3.0f;
        // Wide of the head and of a hat on it, so they show from any side.
        Piece(pieces, MeshKind::Sphere, {0.34f * std::cos(angle), 0.46f, 0.34f * std::sin(angle)},
              Vec3(0.11f), kStar);
      }
      return;
    }
  }
}

}  // namespace thumparo

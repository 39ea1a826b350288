/*
 * Draws the simulated adverts straight from the engine's advert state and keeps nothing between
 * frames. Boxes come from the banner and overlay layouts in reference-canvas units, and one
 * Placement turns them into drawable pixels. Order is the only layering: the painter draws quads
 * as they are submitted, so the overlay goes after the banners and each background before its
 * text. The calls belong between the painter's Begin() and End().
 */
#include "frontend/ui/ui_adverts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/ui/ad_overlay_layout.h"
#include "frontend/ui/ui_draw.h"
#include "platform/ads/ad_networks.h"
#include "platform/core/engine.h"

namespace thumparo {

namespace {

constexpr Color kInk{0.16f, 0.17f, 0.22f, 1};
constexpr Color kMuted{0.45f, 0.47f, 0.55f, 1};

// Shrinks the box by `by` at both ends of each axis, so the width drops by twice by.x. Nothing
// stops the result from having no height or a negative one.
UiBox Inset(const UiBox& box, Vec2 by) {
  return {box.min + by, box.max - by};
}

void DrawBanner(UiPainter& painter, TextCache& text, const Placement& placement, const UiBox& box) {
  DrawNamedSprite(painter, placement, box, "", {0.98f, 0.98f, 0.99f, 1});
  DrawNamedSprite(painter, placement, {{box.min.x, box.max.y - 4}, box.max}, "",
                  {0.8f, 0.82f, 0.88f, 1});
  const float height = box.Size().y;
  // The icon box is square: 0.9 - 0.2 = 0.7 of the height wide and 1 - 2 * 0.15 = 0.7 high.
  const UiBox icon{{box.min.x + height * 0.2f, box.min.y + height * 0.15f},
                   {box.min.x + height * 0.9f, box.max.y - height * 0.15f}};
  DrawNamedSprite(painter, placement, icon, "star", colors::kWhite);
  const UiBox words{{icon.max.x + height * 0.2f, box.min.y},
                    {box.max.x - height * 0.3f, box.max.y}};
  // The inset serves only to raise the lower edge: LowerLeft text stands on box.min.y. In a banner
  // 100 high this line starts 50 up and the next one 12 up, and the box having no height left here
  // does not matter.
  DrawString(painter, text, placement, Inset(words, {0, height * 0.5f}), "Advert", height * 0.3f,
             kInk, TextAlignment::LowerLeft, true);
  DrawString(painter, text, placement, Inset(words, {0, height * 0.12f}), "Tap to find out more",
             height * 0.22f, kMuted, TextAlignment::LowerLeft, false);
  DrawString(painter, text, placement, Inset(box, {height * 0.3f, 0}), "Ad", height * 0.24f,
             {0.95f, 0.6f, 0.1f, 1}, TextAlignment::MiddleRight, true);
}

void DrawOverlay(Engine& engine, const AdOverlay& overlay, UiPainter& painter, TextCache& text,
                 const Placement& placement, int width, int height) {
  // Given in drawable pixels, not through the placement, so the dimming also covers the letterbox
  // bars.
  painter.Rect({{0, 0}, {static_cast<float>(width), static_cast<float>(height)}},
               {0.05f, 0.06f, 0.1f, 0.96f});
  const AdOverlayLayout layout = LayOutAdOverlay(Canvas::kReferenceSize);
  const AdSimulationSettings& timing = engine.GetAds().Simulation();
  const bool rewarded = overlay.format == AdFormat::RewardedVideo;
  // Time is kept as seconds left, so the time shown is the difference: 30 s in all with 12 left is
  // 18 shown, a progress of 0.6. A show time of 0 gives a full bar instead of a division by zero.
  const double shownFor = timing.showSeconds - overlay.secondsLeft;
  const float progress =
      timing.showSeconds > 0
          ? std::clamp(static_cast<float>(shownFor / timing.showSeconds), 0.0f, 1.0f)
          : 1;

  DrawNamedSprite(painter, placement, layout.card, "panel", colors::kWhite);
  const UiBox card = Inset(layout.card, {40, 40});
  DrawString(painter, text, placement, card, rewarded ? "Rewarded video" : "Advert", 64, kInk,
             TextAlignment::UpperLeft, true);
  if (overlay.test)
    DrawString(painter, text, placement, card, "Test advert", 40, {0.95f, 0.45f, 0.1f, 1},
               TextAlignment::UpperRight, true);

  // The "video": a coloured screen with a play sign, and its progress along the bottom.
  const Color screen = overlay.network == AdNetwork::Primary ? Color(0.28f, 0.55f, 0.95f, 1)
                                                             : Color(0.95f, 0.5f, 0.3f, 1);
  DrawNamedSprite(painter, placement, layout.video, "rounded", screen);
  const Vec2 centre = layout.video.Center();
  DrawNamedSprite(painter, placement, {centre - Vec2(90), centre + Vec2(90)}, "play",
                  colors::kWhite);
  // y points up, so the track is 24 units high and starts 30 above the video's lower edge.
  const UiBox track{{layout.video.min.x + 40, layout.video.min.y + 30},
                    {layout.video.max.x - 40, layout.video.min.y + 54}};
  DrawNamedSprite(painter, placement, track, "bar", {0, 0, 0, 0.3f});
  // The bar is laid out at full width and the fill mask cuts it off at `progress`. Narrowing the
  // box instead would move its round right end along with the progress.
  DrawSprite(painter, placement, track, MakeSprite("bar"), colors::kWhite,
             {FillMethod::Horizontal, FillOrigin::Left, true, progress});

  const UiBox countdown{{card.min.x, layout.video.min.y - 110},
                        {card.max.x, layout.video.min.y - 20}};
  DrawString(painter, text, placement, countdown, AdvertCountdownLine(overlay), 48, kMuted,
             TextAlignment::MiddleCenter, false);

  DrawNamedSprite(painter, placement, layout.learnMore, "button", {0.3f, 0.8f, 0.4f, 1});
  DrawString(painter, text, placement, layout.learnMore, "Learn more", 52, colors::kWhite,
             TextAlignment::MiddleCenter, true);

  // The corner: a close button once the advert may close, until then the wait left.
  const UiBox corner = layout.closeButton;
  if (overlay.closable) {
    DrawNamedSprite(painter, placement, corner, "circle", colors::kWhite);
    DrawNamedSprite(painter, placement, Inset(corner, corner.Size() * 0.22f), "close", kInk);
  } else {
    DrawNamedSprite(painter, placement, corner, "circle", {1, 1, 1, 0.25f});
    // The wait is rounded up, so 2.3 s left reads 3. The tiny subtraction keeps a rounding error
    // from adding a second: 3.0000001 reads 3, not 4.
    DrawString(painter, text, placement, corner,
               std::to_string(static_cast<int>(
                   std::ceil(std::max(0.0, timing.closableAfterSeconds - shownFor) - 1e-6))),
               corner.Size().y * 0.45f, colors::kWhite, TextAlignment::MiddleCenter, true);
  }
}

}  // namespace

void DrawAdverts(Engine& engine, UiPainter& painter, TextCache& text, int width, int height) {
  // The world matrix stays the identity and the shrink 1, so the boxes are read directly as canvas
  // units.
  Placement placement;
  placement.mapping = CanvasMapping::Fit(Canvas::kReferenceSize, width, height);
  for (const UiBox& box : ShownBannerBoxes(engine, Canvas::kReferenceSize))
    DrawBanner(painter, text, placement, box);
  if (const auto& overlay = engine.GetAds().Overlay())
    DrawOverlay(engine, *overlay, painter, text, placement, width, height);
}

}  // namespace thumparo

/*
 * Computes where simulated adverts lie on the canvas and what a touch on them means.
 * LayOutAdOverlay and BannerBox derive boxes from the reference size alone, and AdHitAt tests a
 * point against those same boxes, so drawing and touch agree as long as both pass the same
 * reference. A full-screen advert is tested first and hides the banners from touches.
 */
#include "frontend/ui/ad_overlay_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/ad_networks.h"
#include "platform/core/engine.h"

namespace thumparo {

namespace {

// Density-independent pixels to canvas units: a phone about 400 dp wide.
constexpr float kUnitsPerDp = 2.5f;

UiBox Around(Vec2 centre, Vec2 size) {
  return {centre - size * 0.5f, centre + size * 0.5f};
}

// Rounds up, so 4.2 reads "5 s"; the small subtraction keeps a hair above 5 from reading 6.
std::string Seconds(double seconds) {
  return std::to_string(static_cast<int>(std::ceil(std::max(0.0, seconds) - 1e-6))) + " s";
}

}  // namespace

std::string AdvertCountdownLine(const AdOverlay& overlay) {
  const std::string left = Seconds(overlay.secondsLeft);
  if (overlay.format != AdFormat::RewardedVideo) return "Advert ends in " + left;
  return overlay.network == AdNetwork::Secondary ? "Reward paid, more in " + left
                                                 : "Reward paid, ends in " + left;
}

AdOverlayLayout LayOutAdOverlay(Vec2 reference) {
  const Vec2 centre = reference * 0.5f;
  AdOverlayLayout layout;
  layout.card = Around(centre, {reference.x * 0.88f, reference.y * 0.62f});
  const Vec2 cardSize = layout.card.Size();
  layout.video = Around({centre.x, layout.card.min.y + cardSize.y * 0.58f},
                        {cardSize.x * 0.86f, cardSize.y * 0.5f});
  layout.learnMore = Around({centre.x, layout.card.min.y + cardSize.y * 0.12f},
                            {cardSize.x * 0.6f, cardSize.y * 0.1f});
  // The button hangs on the canvas corner, not the card: its centre is 0.85 of its width in,
  // leaving a margin of 0.35.
  const float close = reference.x * 0.12f;
  layout.closeButton =
      Around({reference.x - close * 0.85f, reference.y - close * 0.85f}, {close, close});
  return layout;
}

UiBox BannerBox(AdSize size, AdPosition position, Vec2 reference) {
  // A 320 by 50 banner becomes 800 by 125 units, centred at x = 140 on a canvas 1080 wide. Only
  // the width is capped.
  const float width = std::min(reference.x, static_cast<float>(size.width) * kUnitsPerDp);
  const float height = static_cast<float>(size.height) * kUnitsPerDp;
  const float x = (reference.x - width) * 0.5f;
  float y = 0;
  if (position == AdPosition::Top) y = reference.y - height;
  if (position == AdPosition::Center) y = (reference.y - height) * 0.5f;
  return {{x, y}, {x + width, y + height}};
}

std::vector<UiBox> ShownBannerBoxes(Engine& engine, Vec2 reference) {
  std::vector<UiBox> boxes;
  for (const auto& banner : engine.GetAds().Primary().Banners())
    if (banner && banner->IsShown())
      boxes.push_back(BannerBox(banner->Size(), banner->Position(), reference));
  return boxes;
}

AdHit AdHitAt(Engine& engine, Vec2 canvasPoint, Vec2 reference, double pressBeganAt) {
  AdNetworks& ads = engine.GetAds();
  if (const auto& overlay = ads.Overlay()) {
    // This comes before the button tests, so a press begun too early cannot even close the advert.
    if (!ads.OverlayTakesPress(pressBeganAt)) return AdHit::Blocked;
    const AdOverlayLayout layout = LayOutAdOverlay(reference);
    if (overlay->closable && layout.closeButton.Contains(canvasPoint)) return AdHit::Close;
    if (layout.learnMore.Contains(canvasPoint) || layout.video.Contains(canvasPoint))
      return AdHit::TapAdvert;
    return AdHit::Blocked;
  }
  for (const UiBox& box : ShownBannerBoxes(engine, reference))
    if (box.Contains(canvasPoint)) return AdHit::TapBanner;
  return AdHit::None;
}

}  // namespace thumparo

// Where the simulated adverts sit on the canvas (reference units, origin bottom-left), shared by
// the UI renderer that draws them and the input feeder that lets the player close or tap them.
// A full-screen advert covers everything: its card holds the "video", a countdown, a
// "Learn more" button (the advert's tap) and, once closable, a close button in the corner. A
// banner is a strip of the canvas width at its position, drawn above the game's UI.
#pragma once

#include <string>
#include <vector>

#include "platform/ads/primary_ad_kit.h"
#include "platform/math/math.h"
#include "platform/ui/ui_rect.h"

namespace thumparo {

class Engine;

struct AdOverlayLayout {
  UiBox card;
  UiBox video;
  UiBox learnMore;
  UiBox closeButton;
};

AdOverlayLayout LayOutAdOverlay(Vec2 reference);

// The line above the video, true to what the game does: an advert's time left ("Advert ends in
// 5 s"); a rewarded video's reward, which the game pays as the video comes on the screen
// ("Reward paid, ends in 5 s"), and once more when a secondary network's video has run to its
// end ("Reward paid, more in 5 s").
std::string AdvertCountdownLine(const AdOverlay& overlay);

// A banner of `size` (density-independent pixels) at `position`, scaled to the canvas.
UiBox BannerBox(AdSize size, AdPosition position, Vec2 reference);

// The banners on the screen, bottom first.
std::vector<UiBox> ShownBannerBoxes(Engine& engine, Vec2 reference);

enum class AdHit {
  None,     // no advert here: the pointer goes to the game
  Blocked,  // a full-screen advert swallows the touch
  Close,
  TapAdvert,
  TapBanner,
};

// What a touch at `canvasPoint` whose press began at `pressBeganAt` (the adverts' clock,
// AdNetworks::Now()) does to the adverts on the screen now: a full-screen advert that has only
// just come up blocks it whole (AdNetworks::OverlayTakesPress).
AdHit AdHitAt(Engine& engine, Vec2 canvasPoint, Vec2 reference, double pressBeganAt);

}  // namespace thumparo

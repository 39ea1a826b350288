// The simulated adverts as the player sees them, drawn over the whole UI: banners on their
// strip of the canvas, and a full-screen advert (interstitial or rewarded video) with its card,
// a running "video", the countdown, a "Learn more" button and, once it may close, a close button.
#pragma once

namespace thumparo {

class Engine;
class TextCache;
class UiPainter;

void DrawAdverts(Engine& engine, UiPainter& painter, TextCache& text, int width, int height);

}  // namespace thumparo

// The display's counts at their largest, on every shape of window the game opens: 9,999,999
// cash and diamonds stay on one line inside their pills, clear of their icons, and no pill
// reaches the level label, which names the level in its own pill.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/render_level_scene.h"
#include "frontend/ui/text_cache.h"
#include "frontend/ui/ui_draw.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace thumparo {
namespace {

constexpr const char* kMostDigits = "9999999";

// A box in window pixels, with min no greater than max on either axis.
struct ScreenBox {
  Vec2 min;
  Vec2 max;
  // The slack of half a pixel forgives rounding: an edge at 100.4 still counts as inside one at
  // 100.
  bool Inside(const ScreenBox& other, float slack = 0.5f) const {
    return min.x >= other.min.x - slack && min.y >= other.min.y - slack &&
           max.x <= other.max.x + slack && max.y <= other.max.y + slack;
  }
  // Strict on each side, so boxes that only touch do not overlap: 0 to 100 and 100 to 200 are
  // clear of each other.
  bool Overlaps(const ScreenBox& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
  }
};

// Starts at the transform itself and climbs through its parents, so the nearest canvas wins. With
// none it throws, which gtest reports as a failure of the case.
const Canvas& CanvasOf(const Transform& transform) {
  for (const Transform* t = &transform; t; t = t->Parent())
    if (const auto* canvas = t->Object().GetComponent<Canvas>()) return *canvas;
  throw std::runtime_error("not on a canvas");
}

class HudCounts : public ::testing::TestWithParam<Vec2> {
 protected:
  // A fatal failure here keeps the test body from running, so no text is measured without an open
  // cache.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(text_.Open(error)) << error;
  }

  // Looks the name up in the running level, so level_ must be made first. A missing object throws
  // with its name.
  UiRect& Rect(const char* name) {
    SceneObject* object = level_->GetEngine().FindObject(name);
    if (!object) throw std::runtime_error(std::string("no ") + name);
    return *object->GetComponent<UiRect>();
  }
  ScreenBox OnScreen(const UiRect& rect) const {
    const Canvas& canvas = CanvasOf(rect.GetTransform());
    // Starts inside out, so the first corner replaces both ends. Taking the least and greatest of
    // the corners gives a proper box whichever way the screen's y axis runs.
    ScreenBox box{Vec2(1e9f), Vec2(-1e9f)};
    for (const Vec3& corner : rect.WorldCorners()) {
      const Vec2 at = canvas.CanvasToScreen(Vec2(corner), width_, height_);
      box.min = glm::min(box.min, at);
      box.max = glm::max(box.max, at);
    }
    return box;
  }
  // The label shows `words` as the renderer would: shrunk to one line when it must.
  void ExpectOneLineInItsRect(const char* name, const std::string& words) {
    UiRect& rect = Rect(name);
    Text& label = *rect.Object().GetComponent<Text>();
    label.text = words;
    Placement placement;
    placement.world = rect.GetTransform().LocalToWorld();
    placement.mapping = CanvasOf(rect.GetTransform()).MappingFor(width_, height_);
    const UiBox box = rect.LocalBox();
    const float nominal = static_cast<float>(label.fontSize);
    // A label without best fit gets no shrinking, so its words must fit at the nominal size.
    const float size = label.bestFit
                           ? FitOneLine(text_, placement, box, words, nominal, true, label.outline)
                           : nominal;
    // The size is in the label's units and glyphs are measured at whole pixels: 45 units at 0.5
    // pixels per unit make 22.5, rounded to 23.
    const int pixelSize = static_cast<int>(std::lround(size * placement.PixelsPerUnit().y));
    if (pixelSize < 2) return;  // too small a window to draw text at all
    // The outline widens the line at both ends, hence twice the rim below.
    const int rim = label.outline ? OutlinePixels(pixelSize) : 0;
    const float room = box.Size().x * placement.PixelsPerUnit().x;
    EXPECT_LE(static_cast<float>(text_.LineWidth(words, true, pixelSize) + 2 * rim), room + 0.5f)
        << name << " at " << size << " units";
    // Fitting alone is not enough, as text could shrink until it fits any box: a nominal 100 units
    // may go down to 45.
    EXPECT_GE(size, nominal * 0.45f) << name << " shrank past reading";
  }

  TextCache text_;
  std::unique_ptr<testing::RunningLevel> level_;
  // The test body sets both sizes from its parameter before it makes the level. Every measurement
  // reads them, so they must match the size the level was opened with.
  int width_ = 0;
  int height_ = 0;
};

TEST_P(HudCounts, StayOnOneLineInTheirPillsClearOfTheLevelLabel) {
  width_ = static_cast<int>(GetParam().x);
  height_ = static_cast<int>(GetParam().y);
  level_ = std::make_unique<testing::RunningLevel>("59", width_, height_);
  ASSERT_TRUE(level_->Loaded());
  level_->StartAndRun(40);

  // Measured before the pills, because each of them is then held against the label's box.
  ExpectOneLineInItsRect("lvlTxt", "Level 59");
  const ScreenBox label = OnScreen(Rect("LevelPill"));
  EXPECT_TRUE(OnScreen(Rect("lvlTxt")).Inside(label));
  struct Pill {
    const char* pill;
    const char* count;
    const char* icon;
  };
  for (const Pill& p : {Pill{"CashPanel", "TotalCash_GamePLay", "CashIcon"},
                        Pill{"DiamondsOwned", "totalDiamondsTxt", "DiamondIcon"},
                        Pill{"DiamondsCollected", "diamondsTxt", "DiamondIcon"}}) {
    SCOPED_TRACE(p.pill);
    ExpectOneLineInItsRect(p.count, kMostDigits);
    const ScreenBox pill = OnScreen(Rect(p.pill));
    const ScreenBox count = OnScreen(Rect(p.count));
    EXPECT_TRUE(count.Inside(pill));
    EXPECT_FALSE(pill.Overlaps(label)) << "the pill reaches the level label";
    const Transform& pillTransform = Rect(p.pill).GetTransform();
    // Both diamond pills name their icon DiamondIcon, so the icon is sought among the pill's own
    // children; a lookup by name through the engine could not tell the two apart.
    for (const Transform* child : pillTransform.Children()) {
      if (child->Object().Name() != p.icon) continue;
      EXPECT_FALSE(count.Overlaps(OnScreen(*child->Object().GetComponent<UiRect>())))
          << "the count runs over its icon";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, HudCounts,
                         ::testing::Values(Vec2(405, 720), Vec2(540, 960), Vec2(1080, 1920),
                                           Vec2(1080, 2400), Vec2(360, 800), Vec2(200, 1000),
                                           Vec2(1280, 720), Vec2(1920, 1080), Vec2(2048, 1536),
                                           Vec2(64, 64), Vec2(16384, 64), Vec2(64, 16384)),
                         [](const auto& p) {
                           // The casts drop the decimals: a float would print as 405.000000, and
                           // gtest allows no dot in a case's name.
                           return std::to_string(static_cast<int>(p.param.x)) + "x" +
                                  std::to_string(static_cast<int>(p.param.y));
                         });

}  // namespace
}  // namespace thumparo

// Colour shapes as the front end draws them, in a level built in code: with the setting on, a mark
// for every crowd member, gate and the player, standing above a figure's head and never smaller on
// the screen than its share of the picture, far down the track too; with it off, none. Drawn, the
// near marks show white where they stand and the colour icon gets its badge; off, the frame has
// neither.
#include "frontend/scene/colour_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <map>
#include <memory>

#include "content/level/level_builder.h"
#include "foundation/pref_keys.h"
#include "frontend/render_gl_context.h"
#include "frontend/render_pixels.h"
#include "frontend/scene/meshes.h"
#include "frontend/scene/scene_renderer.h"
#include "frontend/ui/ui_renderer.h"
#include "level/player_manager.h"
#include "level_ui/in_game.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_scene.h"
#include "platform/render/skinned_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "support/plain_level.h"

namespace thumparo {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// One member of each colour near the start, a green gate, and a pink member far down the track.
LevelData MarkedLevel() {
  return testing::PlainLevel("marks.json", {{-2.5f, 34, CrowdPiece{"Green", 1}},
                                            {0, 36, CrowdPiece{"Pink", 1}},
                                            {2.5f, 34, CrowdPiece{"Yellow", 1}},
                                            {0, 50, GatePiece{"Green"}},
                                            {0, 170, CrowdPiece{"Pink", 1}},
                                            {0, 900, StopPointPiece{}},
                                            {0, 910, FinishPiece{}}});
}

class ColourMarksLevel : public ::testing::TestWithParam<bool> {
 protected:
  void Start(bool on) {
    EngineOptions options;
    options.screenWidth = kWidth;
    options.screenHeight = kHeight;
    const LevelData level = MarkedLevel();
    options.scenes.push_back({"marks", [level](Engine& e) { BuildLevelScene(e, level); }});
    engine = std::make_unique<Engine>(std::move(options));
    Write(engine->GetPrefs(), keys::kColourShapes, on ? 1 : 0);
    ASSERT_TRUE(engine->LoadSceneNow("marks"));
    engine->Step(1.0 / 60.0);
    InGame::instance->TapToStart();  // the playing panel, with the colour icon, shows
    for (int i = 0; i < 60; ++i) engine->Step(1.0 / 60.0);
  }

  // The marks as the renderer would place them this frame.
  const std::vector<PlacedMark>& Collect() {
    const Camera& camera = *engine->GetRender().MainCamera();
    const float halfView = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const Mat4 projection =
        glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), float(kWidth) / kHeight,
                              camera.nearClipPlane, camera.farClipPlane);
    const Quat turn = camera.GetTransform().Rotation();
    eye = camera.GetTransform().Position();
    pixelsPerUnit = kHeight * 0.5f / halfView;
    marks.Collect(*engine, Frustum(projection * camera.ViewMatrix()),
                  {eye, turn * Vec3(1, 0, 0), turn * Vec3(0, 1, 0), pixelsPerUnit, float(kHeight)});
    return marks.Marks();
  }

  // Where `world` lands on the picture, in pixels from the top left.
  Vec2 OnScreen(const Vec3& world) const {
    const Vec3 viewport = engine->GetRender().MainCamera()->WorldToViewportPoint(world);
    return {viewport.x * kWidth, (1 - viewport.y) * kHeight};
  }

  std::unique_ptr<Engine> engine;
  ColourMarks marks;
  Vec3 eye{0};
  float pixelsPerUnit = 0;
};

TEST_P(ColourMarksLevel, OnEveryMemberGateAndThePlayerHasItsMarkAndOffNothingHasOne) {
  const bool on = GetParam();
  Start(on);
  std::map<ColourShape, int> shapes;
  for (const PlacedMark& mark : Collect()) ++shapes[mark.shape];
  if (!on) {
    EXPECT_TRUE(shapes.empty());
    return;
  }
  // Green: a member and the gate; pink: two members and the player; yellow: a member.
  EXPECT_EQ(shapes,
            (std::map<ColourShape, int>{
                {ColourShape::Circle, 2}, {ColourShape::Triangle, 3}, {ColourShape::Square, 1}}));
}

INSTANTIATE_TEST_SUITE_P(Setting, ColourMarksLevel, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "On" : "Off"; });

class ColourMarksOn : public ColourMarksLevel {};

TEST_F(ColourMarksOn, AFiguresMarkStandsAboveItsHeadAndKeepsItsShareOfTheScreenFarAway) {
  Start(true);
  Collect();
  int figures = 0;
  for (const PlacedMark& mark : marks.Marks()) {
    const float distance = glm::length(mark.centre - eye);
    EXPECT_GE(mark.size * pixelsPerUnit / distance, kSmallestMarkShare * kHeight - 0.01f);
    for (SkinnedRenderer* figure : engine->FindObjectsOfType<SkinnedRenderer>()) {
      const Mat4& world = figure->GetTransform().LocalToWorld();
      const Vec3 feet(world[3]);
      if (figure->colourMark == ColourShape::None ||
          glm::length(Vec2(feet.x, feet.z) - Vec2(mark.centre.x, mark.centre.z)) > 1e-3f)
        continue;
      ++figures;
      const float head = feet.y + kHumanoidHeight * LargestScale(world);
      EXPECT_GT(mark.centre.y - mark.size * 0.5f, head);
      EXPECT_LT(mark.centre.y - mark.size * 0.5f, head + 1.0f);
    }
  }
  EXPECT_EQ(figures, 5);
  // The far member is a few pixels tall, its mark at its smallest; the near ones grow with them.
  const auto far = std::max_element(
      marks.Marks().begin(), marks.Marks().end(),
      [](const PlacedMark& a, const PlacedMark& b) { return a.centre.z < b.centre.z; });
  EXPECT_NEAR(far->size * pixelsPerUnit / glm::length(far->centre - eye),
              kSmallestMarkShare * kHeight, 0.3f);
}

TEST_F(ColourMarksOn, DrawnTheNearMarksShowWhiteAndTheIconGetsItsBadge) {
  testing::GlTestContext gl{kWidth, kHeight};
  THUMPARO_SKIP_WITHOUT_GL(gl);
  SceneRenderer scene;
  UiRenderer ui;
  std::string error;
  ASSERT_TRUE(scene.Initialize(error)) << error;
  ASSERT_TRUE(ui.Initialize(error)) << error;
  const auto draw = [&](bool withDisplay, const char* suffix) {
    scene.Render(*engine, kWidth, kHeight);
    if (withDisplay) ui.Render(*engine, kWidth, kHeight);
    FramePixels frame = ReadFramePixels(kWidth, kHeight);
    testing::KeepRender(frame, suffix);
    return frame;
  };
  Start(false);
  const FramePixels worldOff = draw(false, "-world-off");
  const FramePixels off = draw(true, "-off");
  Start(true);
  const FramePixels worldOn = draw(false, "-world-on");
  const FramePixels on = draw(true, "-on");
  int near = 0;
  for (const PlacedMark& mark : Collect()) {
    if (glm::length(mark.centre - eye) > 70) continue;
    ++near;
    const Vec2 at = OnScreen(mark.centre);
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    EXPECT_LT(testing::Distance(worldOn.At(x, y), colors::kWhite), 0.2f) << x << "," << y;
    EXPECT_GT(testing::Distance(worldOff.At(x, y), colors::kWhite), 0.2f) << x << "," << y;
  }
  EXPECT_EQ(near, 5);  // the three members, the gate and the player
  // The badge changes the icon's lower right corner, and only there on the display's top.
  const UiRect& icon = *InGame::instance->partnerImg->Object().GetComponent<UiRect>();
  const Vec2 centre = engine->GetUi().ScreenPositionOf(icon);
  const int cx = static_cast<int>(centre.x), cy = kHeight - static_cast<int>(centre.y);
  int corner = 0, elsewhere = 0;
  for (int y = 0; y < cy + 60; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (testing::Distance(on.At(x, y), off.At(x, y)) < 0.3f) continue;
      ++(x >= cx && x < cx + 60 && y >= cy ? corner : elsewhere);
    }
  EXPECT_GT(corner, 100);
  EXPECT_EQ(elsewhere, 0);
}

}  // namespace
}  // namespace thumparo

/*
 * Checks how a UI rectangle turns anchors, pivot, size and anchored position into a place on the
 * canvas, and how that place stays in step with its transform, its parents and the canvas. On the
 * scene's default screen the canvas spans 1080 by 1920 units from a bottom-left origin, so its
 * centre is (540, 960) and the expected numbers can be worked out by hand. UiScene::Rect starts
 * each rectangle with centre anchors; a later SetAnchors or SetPivot is expected to keep the
 * anchored position, and several results rest on that.
 */
#include "platform/ui/ui_rect.h"

#include <gtest/gtest.h>

#include <ostream>

#include "ui_test_scene.h"

namespace thumparo {
namespace {

using testing::UiScene;

// Compares x and y and ignores the depth of `actual`. The checks are non-fatal, so one call can
// report both axes, with `what` naming the point that missed.
void ExpectNear(Vec3 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Vec2 bottomLeft, topRight;  // world corners, canvas units
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase. A failing case is then shown by its name.
void PrintTo(const LayoutCase& testCase, std::ostream* out) {
  *out << testCase.name;
}

class UiRectLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(UiRectLayoutTest, CornersFollowAnchorsPivotAndSize) {
  const LayoutCase& layout = GetParam();
  UiScene scene;
  // The rectangle starts with no size at the canvas centre; the setters below replace its whole
  // layout, so nothing from here reaches the expected corners.
  UiRect& rect = scene.Rect("r", {0, 0}, {0, 0});
  rect.SetAnchors(layout.anchorMin, layout.anchorMax);
  rect.SetPivot(layout.pivot);
  rect.SetSizeDelta(layout.sizeDelta);
  rect.SetAnchoredPosition(layout.anchoredPosition);
  const auto corners = rect.WorldCorners();
  // Corner 0 is the bottom left and corner 2 the top right. Two opposite corners are enough to fix
  // a rectangle that isn't rotated.
  ExpectNear(corners[0], layout.bottomLeft, "bottom-left");
  ExpectNear(corners[2], layout.topRight, "top-right");
}

// Expected corners come from the anchor point plus the anchored position, which gives the pivot,
// and then the size spread around it. For BottomCentreButton the pivot is (540, 0 + 380), and half
// of 300 by 120 either way gives (390, 320) to (690, 440). With stretched anchors the size delta
// is added to the anchored span: 1080 - 40 = 1040 wide and 1920 - 100 = 1820 high, which leaves
// margins of 20 and 50. The lambda turns each row's name into a test name, so names must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(Layouts, UiRectLayoutTest,
                         ::testing::Values(LayoutCase{"Centred",
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {200, 100},
                                                      {0, 0},
                                                      {440, 910},
                                                      {640, 1010}},
                                           LayoutCase{"BottomCentreButton",
                                                      {.5f, 0},
                                                      {.5f, 0},
                                                      {.5f, .5f},
                                                      {300, 120},
                                                      {0, 380},
                                                      {390, 320},
                                                      {690, 440}},
                                           LayoutCase{"TopLeftPivotCorner",
                                                      {0, 1},
                                                      {0, 1},
                                                      {0, 1},
                                                      {100, 50},
                                                      {20, -30},
                                                      {20, 1840},
                                                      {120, 1890}},
                                           LayoutCase{"StretchedWithMargins",
                                                      {0, 0},
                                                      {1, 1},
                                                      {.5f, .5f},
                                                      {-40, -100},
                                                      {0, 0},
                                                      {20, 50},
                                                      {1060, 1870}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(UiRectTest, AnchoredPositionAndTransformAreOneValue) {
  UiScene scene;
  // The panel's centre is at (640, 960) and its bottom edge at 960 - 400 = 560, which is the zero
  // of the anchored y used below.
  UiRect& panel = scene.Rect("panel", {100, 0}, {600, 800});
  UiRect& next = scene.Rect("next", {0, 0}, {300, 120}, &panel);
  next.SetAnchors({.5f, 0}, {.5f, 0});  // bottom centre of the panel
  next.SetAnchoredPosition({0, 60});
  // 560 + 60 = 620; x is the panel's centre, 540 + 100.
  ExpectNear(next.GetTransform().Position(), {640, 620}, "set through the rect");

  // A move of the world y (what a tween of the next button does) is seen by the rect.
  next.GetTransform().SetPosition({640, 380, 0});
  // The anchored position has to be derived from the transform when read: a value stored by
  // SetAnchoredPosition would still say 60 here instead of -180.
  EXPECT_NEAR(next.AnchoredPosition().y, 380 - 560, 1e-3);
  // And the other way round keeps the local depth.
  next.GetTransform().SetLocalPosition({0, 0, 7});
  // Moves x and y through the rectangle after the transform was given a depth; writing a fresh
  // position with z = 0 would lose the 7.
  next.SetAnchoredPosition({10, 20});
  EXPECT_FLOAT_EQ(next.GetTransform().LocalPosition().z, 7);
  EXPECT_NEAR(next.AnchoredPosition().x, 10, 1e-4);
  EXPECT_NEAR(next.AnchoredPosition().y, 20, 1e-4);
}

// One axis set on a rect anchored off centre in a stretched parent: the same as setting the
// whole anchored position with the other axis read back, the local depth kept.
class UiRectAxisTest : public ::testing::TestWithParam<int> {};

// Compares two siblings that start at the same local position: `label` goes through
// SetAnchoredAxis, `twin` through a read, a change of one component and SetAnchoredPosition.
TEST_P(UiRectAxisTest, SettingOneAxisKeepsTheOther) {
  UiScene scene;
  UiRect& footer = scene.Rect("footer", {30, -200}, {0, 100});
  // The footer takes the canvas's full 1080 width, and its pivot is in the middle of its bottom
  // edge, so its right end lies at local x = 540.
  footer.SetAnchors({0, 0}, {1, 0});
  footer.SetPivot({.5f, 0});
  UiRect& label = scene.Rect("label", {-40, 10}, {100, 40}, &footer);
  // Anchored to the footer's bottom-right corner, the label sits at local (540 - 40, 0 + 10) =
  // (500, 10). The anchor offset is non-zero on x, so mixing up local and anchored coordinates
  // would show.
  label.SetAnchors({1, 0}, {1, 0});
  // Adds depth without disturbing x and y, so the test can tell whether the axis setter keeps z.
  label.GetTransform().SetLocalPosition(label.GetTransform().LocalPosition() + Vec3(0, 0, 5));
  UiRect& twin = scene.Rect("twin", {0, 0}, {100, 40}, &footer);
  twin.SetAnchors({1, 0}, {1, 0});
  // Copies the place through the transform, so the twin reads back an anchored position of about
  // (-40, 10) instead of the zeros it was created with.
  twin.GetTransform().SetLocalPosition(label.GetTransform().LocalPosition());

  const int axis = GetParam();
  label.SetAnchoredAxis(axis, 123.5f);
  Vec2 wanted = twin.AnchoredPosition();
  wanted[axis] = 123.5f;
  twin.SetAnchoredPosition(wanted);
  // Exact equality, not a tolerance: both routes must arrive at the same floats, including on the
  // axis that wasn't set.
  EXPECT_EQ(label.GetTransform().LocalPosition(), twin.GetTransform().LocalPosition());
  EXPECT_NEAR(label.AnchoredPosition()[axis], 123.5f, 1e-4);
  // The axis left alone keeps its starting value: y = 10 when x was set, x = -40 when y was set.
  EXPECT_NEAR(label.AnchoredPosition()[1 - axis], axis == 0 ? 10 : -40, 1e-4);
  EXPECT_FLOAT_EQ(label.GetTransform().LocalPosition().z, 5);
}

INSTANTIATE_TEST_SUITE_P(Axes, UiRectAxisTest, ::testing::Values(0, 1));

// A size change has to pass down two levels: the panel widens the stretched footer, and the
// footer's right end carries the label.
TEST(UiRectTest, ResizingAParentKeepsTheChildrensAnchoredPositions) {
  UiScene scene;
  UiRect& panel = scene.Rect("panel", {0, 0}, {600, 800});
  UiRect& footer = scene.Rect("footer", {0, 0}, {0, 100}, &panel);
  footer.SetAnchors({0, 0}, {1, 0});  // stretched along the panel's bottom edge
  footer.SetPivot({.5f, 0});
  UiRect& label = scene.Rect("label", {0, 10}, {100, 40}, &footer);
  label.SetAnchors({1, 0}, {1, 0});

  // The footer's width follows because its anchors span the panel and its x size delta is 0. Its
  // own setters aren't called again.
  panel.SetSizeDelta({1000, 800});
  EXPECT_NEAR(footer.Size().x, 1000, 1e-3);
  EXPECT_NEAR(label.AnchoredPosition().y, 10, 1e-3);
  // The label stays at the footer's right end, which moved out by 200.
  ExpectNear(label.GetTransform().Position(), {540 + 500, 960 - 400 + 10}, "label");
}

// The anchor reference is kept from call to call (a tween sets an anchored position every frame);
// whatever the rectangles above hang on must make it worked out afresh.
struct KeptReferenceCase {
  const char* name;
  bool underCanvas;  // the corner rectangle hangs on the canvas rather than on the panel
  // A plain function pointer, so the lambdas in the table can't capture; they reach the scene
  // through these arguments.
  void (*change)(UiScene& scene, UiRect& panel, UiRect& other, UiRect& corner);
  Vec2 reference;  // the corner's local position at anchored position zero, after the change
};
void PrintTo(const KeptReferenceCase& testCase, std::ostream* out) {
  *out << testCase.name;
}

class UiRectKeptReferenceTest : public ::testing::TestWithParam<KeptReferenceCase> {};

TEST_P(UiRectKeptReferenceTest, FollowsWhatTheParentsHangOn) {
  const KeptReferenceCase& testCase = GetParam();
  // The square screen matters to the CanvasExpanded case, where the canvas must grow to fit the
  // screen's shape.
  UiScene scene(1080, 1080);
  UiRect& panel = scene.Rect("panel", {0, 0}, {200, 100});
  UiRect& other = scene.Rect("other", {0, 0}, {600, 300});
  // A null parent makes Rect() hang the corner on the canvas.
  UiRect& corner = scene.Rect("corner", {0, 0}, {10, 10}, testCase.underCanvas ? nullptr : &panel);
  corner.SetAnchors({1, 1}, {1, 1});
  corner.SetAnchoredPosition({7, 9});  // the reference is kept from here
  testCase.change(scene, panel, other, corner);
  // With an anchored position of zero the local position is the anchor reference itself. A stale
  // reference would show directly: ParentResized would give (100, 50) instead of (200, 50).
  corner.SetAnchoredPosition({0, 0});
  const Vec3 local = corner.GetTransform().LocalPosition();
  EXPECT_FLOAT_EQ(local.x, testCase.reference.x);
  EXPECT_FLOAT_EQ(local.y, testCase.reference.y);
}

// The reference is the parent's top-right corner measured from the parent's pivot. The 200 by 100
// panel with a centred pivot gives (100, 50), and moving its pivot to the bottom left gives (200,
// 100). No name generator is passed, so tests are numbered and PrintTo supplies the readable name.
INSTANTIATE_TEST_SUITE_P(
    Changes, UiRectKeptReferenceTest,
    ::testing::Values(
        KeptReferenceCase{"Nothing", false, [](UiScene&, UiRect&, UiRect&, UiRect&) {}, {100, 50}},
        KeptReferenceCase{"ParentResized",
                          false,
                          [](UiScene&, UiRect& panel, UiRect&, UiRect&) {
                            panel.SetSizeDelta({400, 100});
                          },
                          {200, 50}},
        KeptReferenceCase{"ParentPivotMoved",
                          false,
                          [](UiScene&, UiRect& panel, UiRect&, UiRect&) {
                            panel.SetPivot({0, 0});
                          },
                          {200, 100}},
        KeptReferenceCase{"Reparented",
                          false,
                          [](UiScene&, UiRect&, UiRect& other, UiRect& corner) {
                            // Here the corner moves and the old parent stays as it was, so a check
                            // that watched just the panel's size and pivot would miss it. Half of
                            // 600 by 300 gives (300, 150).
                            corner.GetTransform().SetParent(&other.GetTransform(), false);
                          },
                          {300, 150}},
        KeptReferenceCase{"ParentRectangleFreed",
                          false,
                          [](UiScene& scene, UiRect& panel, UiRect&, UiRect&) {
                            // Destroys the panel's rectangle component while the corner still
                            // hangs on its transform. A parent without a rectangle gives a
                            // reference of zero, and nothing may be read from the freed one.
                            scene.engine.Destroy(panel);
                            scene.engine.Step(1.0 / 60.0);
                          },
                          {0, 0}},
        KeptReferenceCase{"CanvasExpanded",
                          true,
                          [](UiScene& scene, UiRect&, UiRect&, UiRect&) {
                            // To match a square screen at 1920 high the canvas becomes 1920 wide,
                            // so its corner is (960, 960) from its centre.
                            scene.canvas->SetExpandToScreen(true);  // square screen: 1920 wide
                          },
                          {960, 960}},
        KeptReferenceCase{"CanvasReferenceSizeSet",
                          true,
                          [](UiScene& scene, UiRect&, UiRect&, UiRect&) {
                            // The size is assigned directly, with no setter call to announce it,
                            // so the new value has to be noticed at the next use of the reference.
                            scene.canvas->referenceSize = {2000, 1920};
                          },
                          {1000, 960}}));

// The bar reaches 200 units along its length and 20 across. A point 190 from the centre is
// therefore inside in one direction and outside in the other, and a quarter turn swaps the two.
TEST(UiRectTest, HitTestingFollowsRotationAndScale) {
  UiScene scene;
  UiRect& bar = scene.Rect("bar", {0, 0}, {400, 40});
  EXPECT_TRUE(bar.ContainsCanvasPoint({540 + 190, 960}));
  EXPECT_FALSE(bar.ContainsCanvasPoint({540, 960 + 190}));

  bar.GetTransform().SetLocalEulerAngles({0, 0, 90});
  EXPECT_FALSE(bar.ContainsCanvasPoint({540 + 190, 960}));
  EXPECT_TRUE(bar.ContainsCanvasPoint({540, 960 + 190}));

  // Half scale shortens the reach to 100, so 190 falls outside and 90 inside. A zero z scale makes
  // the full 3D matrix impossible to invert, so hit testing can't depend on that inverse.
  bar.GetTransform().SetLocalScale({0.5f, 0.5f, 0});  // flat in depth: still a plane
  EXPECT_FALSE(bar.ContainsCanvasPoint({540, 960 + 190}));
  EXPECT_TRUE(bar.ContainsCanvasPoint({540, 960 + 90}));

  // With x and y collapsed too there is no area left, and even the point at the bar's own centre
  // must miss.
  bar.GetTransform().SetLocalScale({0, 0, 0});  // grown from nothing: not there yet
  EXPECT_FALSE(bar.ContainsCanvasPoint({540, 960}));
}

}  // namespace
}  // namespace thumparo

/*
 * Checks the arithmetic that places UI on the screen, with plain numbers and no window or GL
 * context. Most groups are tables: a case struct holds input and expected result, one
 * parameterised test runs the function on it, and a stream operator labels failures. Window points
 * count y from the top, while boxes, engine pixels and fill points count it from the bottom, so
 * the expected values depend on which side of that flip they stand.
 */
#include "frontend/ui/ui_layout.h"

#include <gtest/gtest.h>

#include <ostream>

namespace thumparo {
namespace {

void ExpectNear(Vec2 got, Vec2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
}

struct LetterboxCase {
  const char* name;
  int width;
  int height;
  UiBox area;
};

// GoogleTest prints a failing parameter through this operator instead of dumping its bytes. It has
// to stay in the namespace of the struct to be found. The names contain spaces and colons, which
// GoogleTest does not accept in test names, so they serve as labels here and the suites keep their
// default numbering.
std::ostream& operator<<(std::ostream& out, const LetterboxCase& c) {
  return out << c.name;
}

class Letterbox : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(Letterbox, FitsTheCanvasWholeAndCentred) {
  const LetterboxCase& c = GetParam();
  const UiBox area = LetterboxArea(Canvas::kReferenceSize, c.width, c.height);
  ExpectNear(area.min, c.area.min, "bottom-left");
  ExpectNear(area.max, c.area.max, "top-right");
  // Never stretched: the covered area keeps the reference's shape.
  EXPECT_NEAR(area.Size().x / area.Size().y, 1080.0f / 1920.0f, 1e-4f);
}

// The scale is the smaller of width / 1080 and height / 1920, and the space left over is split
// evenly. For 1920 x 1080 that is 0.5625, so the canvas is 607.5 wide and starts at (1920 - 607.5)
// / 2 = 656.25. A 0 x 0 window is expected to give the area of a 1 x 1 one, 0.5625 wide from
// 0.21875, which also keeps the shape check from dividing by zero.
INSTANTIATE_TEST_SUITE_P(
    Windows, Letterbox,
    ::testing::Values(
        LetterboxCase{"same shape", 540, 960, {{0, 0}, {540, 960}}},
        LetterboxCase{"wide: bars left and right", 1080, 960, {{270, 0}, {810, 960}}},
        LetterboxCase{"tall: bars top and bottom", 540, 1200, {{0, 120}, {540, 1080}}},
        LetterboxCase{"landscape desktop", 1920, 1080, {{656.25f, 0}, {1263.75f, 1080}}},
        LetterboxCase{"collapsed window", 0, 0, {{0.21875f, 0}, {0.78125f, 1}}}));

struct PointCase {
  const char* name;
  Vec2 window;      // window size
  Vec2 point;       // window pixels, top-left origin
  Vec2 engineSize;  // the engine's screen
  Vec2 engine;      // expected engine pixels, bottom-left origin
};

std::ostream& operator<<(std::ostream& out, const PointCase& c) {
  return out << c.name;
}

class WindowPoints : public ::testing::TestWithParam<PointCase> {};

// The point goes from window to canvas through the window's letterbox, then from canvas to engine
// through the engine screen's own letterbox, with y flipped on the way.
TEST_P(WindowPoints, LandOnTheEngineScreenThroughTheLetterbox) {
  const PointCase& c = GetParam();
  ExpectNear(WindowToEngine(c.point, c.window, static_cast<int>(c.engineSize.x),
                            static_cast<int>(c.engineSize.y)),
             c.engine, c.name);
}

// Points on the bars are not clamped. In the 1080 x 960 window the canvas starts at x = 270 at
// half scale, so x = 100 becomes (100 - 270) / 0.5 = -340. In the last case the 720 x 1600 engine
// screen has scale 2/3, a canvas 1280 high and bars of 160, so the canvas top lands at 160 + 1280
// = 1440, not at 1600.
INSTANTIATE_TEST_SUITE_P(
    Mapping, WindowPoints,
    ::testing::Values(
        PointCase{"centre", {540, 960}, {270, 480}, {1080, 1920}, {540, 960}},
        PointCase{"top-left corner is the canvas top", {540, 960}, {0, 0}, {1080, 1920}, {0, 1920}},
        PointCase{"bottom-right corner", {540, 960}, {540, 960}, {1080, 1920}, {1080, 0}},
        PointCase{"wide window: canvas corner after the bar",
                  {1080, 960},
                  {270, 960},
                  {1080, 1920},
                  {0, 0}},
        PointCase{
            "wide window: on the left bar", {1080, 960}, {100, 480}, {1080, 1920}, {-340, 960}},
        PointCase{"tall window: on the top bar", {540, 1200}, {270, 60}, {1080, 1920}, {540, 2040}},
        PointCase{"engine screen of another shape", {540, 960}, {0, 0}, {720, 1600}, {0, 1440}}));

// The point is a fraction of the image, with (0, 0) at the bottom-left, and amount runs from 0 to
// 1.
struct FillCase {
  const char* name;
  FillMethod method;
  FillOrigin origin;
  bool clockwise;
  float amount;
  Vec2 point;
  bool shows;
};

std::ostream& operator<<(std::ostream& out, const FillCase& c) {
  return out << c.name;
}

class Fills : public ::testing::TestWithParam<FillCase> {};

TEST_P(Fills, ShowTheFilledPartOnly) {
  const FillCase& c = GetParam();
  EXPECT_EQ(FillShows(c.method, c.origin, c.clockwise, c.amount, c.point), c.shows);
}

constexpr auto H = FillMethod::Horizontal;
constexpr auto V = FillMethod::Vertical;
constexpr auto R = FillMethod::Radial;

// Straight fills measure from their origin: 0.3 from the right shows x above 0.7, so 0.8 shows and
// 0.5 does not. An amount of 0 must hide even a point on the starting edge, which a bare x <=
// amount would show. Radial fills compare angles around the centre: (0.1, 0.4) lies about 76
// degrees clockwise from straight down, inside a quarter turn, while its mirror image (0.9, 0.4)
// is reached at about 284 degrees, or at 76 counter-clockwise.
INSTANTIATE_TEST_SUITE_P(
    Methods, Fills,
    ::testing::Values(
        FillCase{"none shows all", FillMethod::None, FillOrigin::Left, true, 0, {0.9f, 0.9f}, true},
        FillCase{"horizontal from the left, inside",
                 H,
                 FillOrigin::Left,
                 true,
                 0.5f,
                 {0.4f, 0.5f},
                 true},
        FillCase{"horizontal from the left, beyond",
                 H,
                 FillOrigin::Left,
                 true,
                 0.5f,
                 {0.6f, 0.5f},
                 false},
        FillCase{"horizontal from the right", H, FillOrigin::Right, true, 0.3f, {0.8f, 0.5f}, true},
        FillCase{"horizontal from the right, left part",
                 H,
                 FillOrigin::Right,
                 true,
                 0.3f,
                 {0.5f, 0.5f},
                 false},
        FillCase{
            "vertical from the bottom", V, FillOrigin::Bottom, true, 0.25f, {0.5f, 0.2f}, true},
        FillCase{"vertical from the bottom, above",
                 V,
                 FillOrigin::Bottom,
                 true,
                 0.25f,
                 {0.5f, 0.3f},
                 false},
        FillCase{"vertical from the top", V, FillOrigin::Top, true, 0.25f, {0.5f, 0.9f}, true},
        FillCase{"empty shows nothing", H, FillOrigin::Left, true, 0, {0.0f, 0.5f}, false},
        FillCase{"full shows all", R, FillOrigin::Top, true, 1, {0.51f, 0.9f}, true},
        // A quarter from the bottom, clockwise, sweeps towards the left.
        FillCase{
            "radial quarter, swept part", R, FillOrigin::Bottom, true, 0.25f, {0.1f, 0.4f}, true},
        FillCase{
            "radial quarter, ahead of it", R, FillOrigin::Bottom, true, 0.25f, {0.9f, 0.4f}, false},
        FillCase{"radial quarter counter-clockwise",
                 R,
                 FillOrigin::Bottom,
                 false,
                 0.25f,
                 {0.9f, 0.4f},
                 true},
        FillCase{"radial from the top, half, right side",
                 R,
                 FillOrigin::Top,
                 true,
                 0.5f,
                 {0.8f, 0.5f},
                 true},
        FillCase{"radial from the top, half, left side",
                 R,
                 FillOrigin::Top,
                 true,
                 0.5f,
                 {0.2f, 0.5f},
                 false}));

struct AlignCase {
  TextAlignment alignment;
  Vec2 corner;  // bottom-left of a 40 x 20 block in the box (0,0)-(100,60)
};

// These cases have no name, so a failure shows the number of the enum value.
std::ostream& operator<<(std::ostream& out, const AlignCase& c) {
  return out << "alignment " << static_cast<int>(c.alignment);
}

class Alignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(Alignment, PlacesTheBlockAgainstItsEdges) {
  const UiBox box{{0, 0}, {100, 60}};
  ExpectNear(AlignText(GetParam().alignment, box, {40, 20}), GetParam().corner, "corner");
}

// The block leaves 100 - 40 = 60 spare across and 60 - 20 = 40 spare upwards. Left, centre and
// right take 0, 30 and 60 of the first; lower, middle and upper take 0, 20 and 40 of the second.
INSTANTIATE_TEST_SUITE_P(Corners, Alignment,
                         ::testing::Values(AlignCase{TextAlignment::UpperLeft, {0, 40}},
                                           AlignCase{TextAlignment::MiddleCenter, {30, 20}},
                                           AlignCase{TextAlignment::LowerRight, {60, 0}},
                                           AlignCase{TextAlignment::MiddleRight, {60, 20}},
                                           AlignCase{TextAlignment::UpperCenter, {30, 40}}));

TEST(ButtonLooks, PressedIsDarkerAndDisabledIsGreyerAndFainter) {
  const Color blue{0.2f, 0.5f, 1.0f, 1.0f};
  const Color pressed = PressedLook(blue);
  // The small margin lets a channel stay equal but not grow brighter; real darkening is demanded
  // of blue alone, below.
  for (int channel = 0; channel < 3; ++channel) EXPECT_LT(pressed[channel], blue[channel] + 1e-6f);
  EXPECT_LT(pressed.b, blue.b);
  EXPECT_EQ(pressed.a, blue.a);

  const Color disabled = DisabledLook(blue);
  // The gap between the strongest and weakest channel, 0.8 for this blue, measures colourfulness;
  // it shrinks as a colour nears grey.
  EXPECT_LT(disabled.b - disabled.r, blue.b - blue.r);  // less colourful
  EXPECT_LT(disabled.a, blue.a);
}

// The inner cuts sit one border in from each end: 40 and 300 - 40 = 260. A length of 50 cannot
// hold two borders of 40, and the cuts would cross at 40 and 10, so each border is held to half
// the length and both cuts fall on 25. The uv cut is a fraction of the texture, not a length on
// the screen.
TEST(NineSlice, CornersKeepTheirSizeUntilTheyMeet) {
  const SliceSpans wide = SliceAxis(300, 40, 0.3f);
  EXPECT_FLOAT_EQ(wide.position[1], 40);
  EXPECT_FLOAT_EQ(wide.position[2], 260);
  EXPECT_FLOAT_EQ(wide.uv[1], 0.3f);
  const SliceSpans narrow = SliceAxis(50, 40, 0.3f);
  EXPECT_FLOAT_EQ(narrow.position[1], 25);
  EXPECT_FLOAT_EQ(narrow.position[2], 25);  // no middle left to stretch
}

}  // namespace
}  // namespace thumparo

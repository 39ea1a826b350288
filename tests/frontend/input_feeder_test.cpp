/*
 * Feeds hand-made SDL events to an InputFeeder and checks what reaches the engine's pointer, keys,
 * text fields and adverts. Events go in through Handle, and the results for a frame become visible
 * once BeginFrame or an engine step has run, so the tests alternate between feeding and stepping.
 * Window coordinates run down from the top left while engine coordinates run up from the bottom
 * left, and most expected positions come from that conversion. The advert tests also depend on
 * engine time, which moves forward in steps of a sixtieth of a second.
 */
#include "frontend/input_feeder.h"

#include <SDL2/SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "frontend/ui/ad_overlay_layout.h"
#include "platform/ads/ad_networks.h"
#include "platform/input/key_input.h"
#include "platform/input/pointer_input.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_test_scene.h"

namespace thumparo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// which tells the source apart: 0 stands for an ordinary mouse here, while SDL_TOUCH_MOUSEID marks
// an event that SDL made up from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.which = which;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

// SDL gives finger positions as fractions of the window, 0 to 1, unlike the mouse's pixels. The
// default touch id just has to differ from SDL_MOUSE_TOUCHID, which marks a touch made up from the
// mouse.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 1, SDL_TouchID touch = 7) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = touch;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key) {
  SDL_Event event{};
  event.type = type;
  event.key.type = type;
  event.key.keysym.sym = key;
  return event;
}

struct EmulationCase {
  const char* name;
  SDL_Event event;
  bool emulated;
};

// Lets GoogleTest print a case by its name in a failure instead of dumping the bytes of the SDL
// event.
std::ostream& operator<<(std::ostream& out, const EmulationCase& c) {
  return out << c.name;
}

class Emulation : public ::testing::TestWithParam<EmulationCase> {};

TEST_P(Emulation, DropsOnlyTheCopiesSdlMadeFromAnotherDevice) {
  EXPECT_EQ(IsEmulatedEvent(GetParam().event), GetParam().emulated);
}

// SDL can copy in both directions, touch to mouse and mouse to touch, so both kinds of copy are
// listed beside the real events they resemble.
INSTANTIATE_TEST_SUITE_P(
    Events, Emulation,
    ::testing::Values(
        EmulationCase{"a real click", MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5), false},
        EmulationCase{"a click made from a touch",
                      MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID), true},
        EmulationCase{"a release made from a touch",
                      MouseButton(SDL_MOUSEBUTTONUP, 5, 5, SDL_TOUCH_MOUSEID), true},
        EmulationCase{"a motion made from a touch", MouseMotion(5, 5, SDL_TOUCH_MOUSEID), true},
        EmulationCase{"a real touch", Finger(SDL_FINGERDOWN, 0.5f, 0.5f), false},
        EmulationCase{"a touch made from the mouse",
                      Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1, SDL_MOUSE_TOUCHID), true},
        EmulationCase{"a key", KeyEvent(SDL_KEYDOWN, SDLK_a), false}));

// A 540 x 960 window over the default 1080 x 1920 engine screen: engine = 2 x window, y flipped.
struct Feeding : ::testing::Test {
  // ui has to stay the first member: feeder and pointer are initialised from its engine, and
  // members are built in the order they are declared.
  testing::UiScene ui;
  InputFeeder feeder{ui.engine};
  PointerInput& pointer = ui.engine.GetInput();
  std::vector<std::string> clicks;

  Feeding() { feeder.SetWindowSize(540, 960); }

  // Starts a new pointer frame without running a whole engine step, so what was fed since the last
  // one shows up as pressed or released this frame.
  void Latch() { pointer.BeginFrame(); }
  Button& AddButton(const std::string& name, Vec2 at) {
    UiRect& rect = ui.Rect(name, at, {200, 100});
    rect.Object().AddComponent<Image>();
    Button& button = rect.Object().AddComponent<Button>();
    // The name is captured by value because the listener runs long after this call has returned.
    button.onClick.AddListener([this, name] { clicks.push_back(name); });
    return button;
  }
};

TEST_F(Feeding, ATouchIsOnePressEvenWithItsEmulatedMouseCopy) {
  // A quarter of 540 is window x 135, doubled to 270. Three quarters of 960 is y 720 from the top,
  // so 240 from the bottom, doubled to 480. The emulated click is placed at the same spot, as SDL
  // would do.
  feeder.Handle(Finger(SDL_FINGERDOWN, 0.25f, 0.75f));
  feeder.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 135, 720, SDL_TOUCH_MOUSEID));
  Latch();
  EXPECT_TRUE(pointer.PressedThisFrame());
  EXPECT_FLOAT_EQ(pointer.Position().x, 270);
  EXPECT_FLOAT_EQ(pointer.Position().y, 480);

  // The copy's release must not end the finger's press; the finger's own release does.
  feeder.Handle(MouseButton(SDL_MOUSEBUTTONUP, 135, 720, SDL_TOUCH_MOUSEID));
  feeder.Handle(Finger(SDL_FINGERMOTION, 0.5f, 0.75f));
  Latch();
  EXPECT_TRUE(pointer.Held());
  EXPECT_FALSE(pointer.ReleasedThisFrame());
  EXPECT_FLOAT_EQ(pointer.Position().x, 540);

  feeder.Handle(Finger(SDL_FINGERUP, 0.5f, 0.75f));
  Latch();
  EXPECT_TRUE(pointer.ReleasedThisFrame());
}

TEST_F(Feeding, ASecondFingerDoesNotTakeOverThePointer) {
  // Finger 1 rests at the centre, engine (540, 960). Finger 2 then goes down, moves and lifts
  // within the same frame, and none of this may move the pointer or end the hold.
  feeder.Handle(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1));
  feeder.Handle(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 2));
  feeder.Handle(Finger(SDL_FINGERMOTION, 0.9f, 0.1f, 2));
  feeder.Handle(Finger(SDL_FINGERUP, 0.9f, 0.1f, 2));
  Latch();
  EXPECT_TRUE(pointer.Held());
  EXPECT_FLOAT_EQ(pointer.Position().x, 540);
  EXPECT_FLOAT_EQ(pointer.Position().y, 960);
}

TEST_F(Feeding, MouseDragsMapThroughTheLetterbox) {
  // The height sets the scale: 960 / 1920 = 0.5, so the picture is 540 wide and (1080 - 540) / 2 =
  // 270 is left on each side. Window x 270 is therefore engine 0, and 810 is (810 - 270) * 2 =
  // 1080.
  feeder.SetWindowSize(1080, 960);  // wide: bars of 270 px left and right
  feeder.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 960));
  Latch();
  EXPECT_FLOAT_EQ(pointer.Position().x, 0);
  EXPECT_FLOAT_EQ(pointer.Position().y, 0);
  feeder.Handle(MouseMotion(810, 0));
  Latch();
  EXPECT_FLOAT_EQ(pointer.Position().x, 1080);
  EXPECT_FLOAT_EQ(pointer.Position().y, 1920);
  feeder.Handle(MouseButton(SDL_MOUSEBUTTONUP, 810, 0));
  Latch();
  EXPECT_TRUE(pointer.ReleasedThisFrame());
}

// Keys are the engine's keys and nothing else: the game decides what they mean. The arrows and
// Esc press no pointer and no button, wherever the buttons are.
TEST_F(Feeding, KeysBecomeTheEnginesKeysAndPressNothing) {
  AddButton("Shop_Btn", {0, -350});  // where the pointer once went for a key
  AddButton("BackButton", {300, 800});
  KeyInput& keys = ui.engine.GetKeys();
  // Handle returns true for a key the engine uses; the letter near the end of this test gets
  // false.
  EXPECT_TRUE(feeder.Handle(KeyEvent(SDL_KEYDOWN, SDLK_LEFT)));
  feeder.Handle(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
  ui.engine.Step(1.0 / 60.0);
  EXPECT_TRUE(keys.PressedThisFrame(Key::Left) && keys.PressedThisFrame(Key::Escape));
  EXPECT_FALSE(pointer.PressedThisFrame() || pointer.Held());

  // SDL repeats the key-down while a key is held and sets repeat on it. Escape is released in the
  // same frame to show that the two keys are tracked separately.
  SDL_Event repeat = KeyEvent(SDL_KEYDOWN, SDLK_LEFT);
  repeat.key.repeat = 1;
  feeder.Handle(repeat);
  feeder.Handle(KeyEvent(SDL_KEYUP, SDLK_ESCAPE));
  ui.engine.Step(1.0 / 60.0);
  EXPECT_TRUE(keys.Held(Key::Left));
  EXPECT_FALSE(keys.PressedThisFrame(Key::Left)) << "the keyboard's repeat is no new press";
  EXPECT_TRUE(keys.ReleasedThisFrame(Key::Escape));

  // Once the window loses focus, the key-up may go to another window, so the held key has to be
  // let go here or it would stay down.
  SDL_Event focusLost{};
  focusLost.type = SDL_WINDOWEVENT;
  focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  feeder.Handle(focusLost);
  ui.engine.Step(1.0 / 60.0);
  EXPECT_FALSE(keys.Held(Key::Left)) << "a key let go in another window";
  EXPECT_FALSE(feeder.Handle(KeyEvent(SDL_KEYDOWN, SDLK_a)));
  EXPECT_THAT(clicks, IsEmpty());
}

TEST_F(Feeding, TypingGoesToTheSelectedField) {
  UiRect& rect = ui.Rect("Name", {0, 0}, {600, 100});
  TextInput& field = rect.Object().AddComponent<TextInput>();
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  SDL_strlcpy(typed.text.text, "Ada", sizeof(typed.text.text));
  // With no field selected, the text is not taken and is not saved up either: the field ends with
  // "Ad", from the one "Ada" typed after the click and a backspace.
  EXPECT_FALSE(feeder.Handle(typed));  // nothing selected yet
  ui.engine.GetUi().ClickObject("Name");
  feeder.Handle(typed);
  feeder.Handle(KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE));
  EXPECT_EQ(field.Text(), "Ad");
}

TEST_F(Feeding, AFullScreenAdvertTakesTouchesAndClosesFromItsButton) {
  auto interstitial = ui.engine.GetAds().Primary().CreateInterstitial("unit");
  interstitial->ForceLoaded();
  interstitial->Show();
  ASSERT_TRUE(ui.engine.GetAds().OverlayShown());

  // A touch on the backdrop reaches neither the game nor the advert.
  feeder.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 20, 950));
  feeder.Handle(MouseButton(SDL_MOUSEBUTTONUP, 20, 950));
  Latch();
  EXPECT_FALSE(pointer.PressedThisFrame());
  EXPECT_FALSE(pointer.ReleasedThisFrame());

  // The close button, once offered, closes it.
  for (int frame = 0; frame < 150 && !ui.engine.GetAds().Overlay()->closable; ++frame)
    ui.engine.Step(1.0 / 60.0);
  ASSERT_TRUE(ui.engine.GetAds().Overlay()->closable);
  const Vec2 close = LayOutAdOverlay(Canvas::kReferenceSize).closeButton.Center();
  // The feeder's mapping in reverse: halve the engine position and flip y within the window's 960
  // pixels. The cast to whole pixels below shifts the point by less than one pixel, under 2 engine
  // units.
  const Vec2 window(close.x / 2, 960 - close.y / 2);
  feeder.Handle(
      MouseButton(SDL_MOUSEBUTTONDOWN, static_cast<int>(window.x), static_cast<int>(window.y)));
  feeder.Handle(
      MouseButton(SDL_MOUSEBUTTONUP, static_cast<int>(window.x), static_cast<int>(window.y)));
  // Checked without a step in between: the release itself closes the advert. The pointer must not
  // see that click either, or the game beneath would react to it.
  EXPECT_FALSE(ui.engine.GetAds().OverlayShown());
  Latch();
  EXPECT_FALSE(pointer.PressedThisFrame());
}

// The level-complete advert comes up while the player is still tapping to punch: a press held
// through its arrival and taps in its first half second are the game's, not the advert's.
TEST_F(Feeding, AnAdvertJustUpTakesNoPressThatBeganBeforeItNorAnyInItsFirstHalfSecond) {
  AdNetworks& ads = ui.engine.GetAds();
  auto interstitial = ads.Primary().CreateInterstitial("unit");
  interstitial->ForceLoaded();
  int taps = 0;
  interstitial->onAdLeavingApplication.Subscribe([&] { ++taps; });
  const Vec2 learnMore = LayOutAdOverlay(Canvas::kReferenceSize).learnMore.Center();
  const int x = static_cast<int>(learnMore.x / 2), y = static_cast<int>(960 - learnMore.y / 2);
  const auto tap = [&] {
    feeder.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, x, y));
    feeder.Handle(MouseButton(SDL_MOUSEBUTTONUP, x, y));
    ui.engine.Step(1.0 / 60.0);  // the kit's events arrive in the next step
  };
  const auto wait = [&](double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product that falls just short of a whole number
    // does not lose a step.
    for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame)
      ui.engine.Step(1.0 / 60.0);
  };

  feeder.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, x, y));  // a punch, held
  interstitial->Show();
  ui.engine.Step(1.0 / 60.0);
  ASSERT_TRUE(ads.OverlayShown());
  // The pointer moves and is released while the advert is up and over its button, so where and
  // when the press ended would both count as a tap. Just its beginning, before Show, rules it out.
  feeder.Handle(MouseMotion(x + 5, y));
  feeder.Handle(MouseButton(SDL_MOUSEBUTTONUP, x + 5, y));  // let go over "Learn more"
  ui.engine.Step(1.0 / 60.0);
  EXPECT_EQ(taps, 0) << "held through the advert's arrival";

  // Two steps have already run since Show, so they are subtracted: 10 more frames make 12, which
  // is 0.2 s.
  wait(0.2 - 2.0 / 60.0);
  tap();  // 0.2 s after it came up
  EXPECT_EQ(taps, 0) << "in its first half second";

  // The tap above ran one step, the 13th. Another 18 make 31 frames, about 0.517 s, just past the
  // half second.
  wait(0.3);
  tap();  // past half a second: the player means the advert
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(ads.OverlayShown());
}

TEST(AdvertPresses, AnOverlayTakesOnlyPressesThatBeganHalfASecondAfterItCameUp) {
  Engine engine;
  AdNetworks& ads = engine.GetAds();
  EXPECT_FALSE(ads.OverlayTakesPress(ads.Now())) << "no advert up";
  auto interstitial = ads.Primary().CreateInterstitial("unit");
  interstitial->ForceLoaded();
  // Moves the clock on before the advert is shown, so that there is a moment a quarter of a second
  // earlier to ask about.
  engine.Step(0.25);
  const double before = ads.Now();
  interstitial->Show();
  const double shown = ads.Now();
  // A full second passes before the questions are asked. The early times are still refused, which
  // shows that the answer depends on when the press began and not on when it is asked.
  for (int frame = 0; frame < 60; ++frame) engine.Step(1.0 / 60.0);
  EXPECT_FALSE(ads.OverlayTakesPress(before - 0.25));
  EXPECT_FALSE(ads.OverlayTakesPress(shown));
  EXPECT_FALSE(ads.OverlayTakesPress(shown + 0.2));
  EXPECT_TRUE(ads.OverlayTakesPress(shown + AdNetworks::kOverlaySettleSeconds));
  EXPECT_TRUE(ads.OverlayTakesPress(ads.Now()));
}

TEST_F(Feeding, ATapOnTheBannerGoesToTheBannerNotTheGame) {
  auto banner =
      ui.engine.GetAds().Primary().CreateBanner("unit", kFullBannerSize, AdPosition::Bottom);
  banner->ForceLoaded();
  ASSERT_TRUE(banner->IsShown());
  std::vector<std::string> events;
  banner->onAdOpening.Subscribe([&] { events.push_back("opening"); });
  // Window (270, 955) is engine (540, 10): the middle of the screen, 10 units above the bottom
  // edge, where the banner sits.
  feeder.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 955));
  ui.engine.Step(1.0 / 60.0);  // the kit's events arrive in the next step
  EXPECT_FALSE(pointer.PressedThisFrame());
  EXPECT_THAT(events, ElementsAre("opening"));

  // The banner's press is released first, so that the next one is a new press. At window y 400 it
  // lies at engine y 1120, and the game gets it although the banner is still up.
  feeder.Handle(MouseButton(SDL_MOUSEBUTTONUP, 270, 955));
  feeder.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 400));  // above the banner: the game's
  Latch();
  EXPECT_TRUE(pointer.PressedThisFrame());
}

}  // namespace
}  // namespace thumparo

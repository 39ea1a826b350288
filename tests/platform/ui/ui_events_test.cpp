/*
 * Plays presses, releases and clicks on a small canvas and checks which widget gets them, in what
 * order, and what ends up selected. The buttons write their events into one shared journal, and a
 * touch goes through the input and a frame of the engine, while clicks by name call the UI system
 * directly. Later tests attach named operations to a button's click and read the receiver's calls
 * and the engine's log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "platform/ads/ad_networks.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "ui_test_scene.h"

namespace thumparo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::UiScene;

// A button that writes down its events as "<name>.<event>".
struct Widgets : UiScene {
  using UiScene::UiScene;
  // Shared by the scene's buttons, so one comparison shows both the order of events and that no
  // other button got any. Tests clear it between phases.
  std::vector<std::string> journal;

  Button& AddButton(std::string name, Vec2 at, Vec2 size = {300, 120}, UiRect* parent = nullptr) {
    UiRect& rect = Rect(name, at, size, parent);
    rect.Object().AddComponent<Image>();
    Button& button = rect.Object().AddComponent<Button>();
    // The name is captured by value because the parameter is gone once AddButton returns. `this`
    // is captured too, so the scene must stay where it is while its buttons live.
    button.onPress.AddListener([this, name] { journal.push_back(name + ".press"); });
    button.onRelease.AddListener([this, name] { journal.push_back(name + ".release"); });
    button.onClick.AddListener([this, name] { journal.push_back(name + ".click"); });
    return button;
  }
  // Gives canvas coordinates, as TapAt and PressAt expect; they do the mapping to the screen. The
  // widget's object must have a UiRect, since the pointer is not checked.
  Vec2 CentreOf(const Component& widget) const {
    return Vec2(widget.Object().GetComponent<UiRect>()->WorldCenter());
  }
};

TEST(UiHitTest, AnOverlayBlocksWhatLiesUnderIt) {
  // The scale is 720 / 1080 = 2/3, so the canvas is 1280 pixels high with bars of 160. The canvas
  // centre (540, 960) is therefore touched at (360, 800) on the screen.
  Widgets ui(720, 1600);  // letterboxed: the canvas mapping is in play
  Button& play = ui.AddButton("Play", {0, 0});
  // Created after Play under the same parent, so it lies on top. It has no handlers, yet its image
  // stops the tap.
  UiRect& loading = ui.Rect("Loading", {0, 0}, {1080, 1920});
  loading.Object().AddComponent<Image>();

  ui.TapAt(ui.CentreOf(play));
  EXPECT_THAT(ui.journal, IsEmpty());

  loading.Object().AddComponent<Text>();  // a label on it changes nothing
  loading.Object().GetComponent<Image>()->raycastTarget = false;
  ui.TapAt(ui.CentreOf(play));
  EXPECT_THAT(ui.journal, ElementsAre("Play.press", "Play.release", "Play.click"));
}

TEST(UiHitTest, InactiveAndNonInteractableButtons) {
  Widgets ui;
  Button& under = ui.AddButton("Under", {0, 0});
  Button& over = ui.AddButton("Over", {0, 0});
  // Both buttons share one place and Over is the later one, so it would take the tap if inactive
  // objects were still hit.
  over.Object().SetActive(false);
  ui.TapAt(ui.CentreOf(under));
  EXPECT_THAT(ui.journal, ElementsAre("Under.press", "Under.release", "Under.click"));

  ui.journal.clear();
  over.Object().SetActive(true);
  over.interactable = false;  // calls nothing, selects nothing, yet still covers `Under`
  ui.TapAt(ui.CentreOf(under));
  EXPECT_THAT(ui.journal, IsEmpty());
  // The first tap had selected Under, so this also shows that pressing a button that is not
  // interactable clears the earlier selection.
  EXPECT_EQ(ui.engine.GetUi().SelectedObject(), nullptr);
}

// Within a canvas, a child lies over its parent and a later sibling over an earlier one. Between
// canvases, the sort order decides first.
TEST(UiHitTest, DrawOrderIsCanvasOrderThenHierarchy) {
  Widgets ui;
  Button& parent = ui.AddButton("Parent", {0, 0});
  ui.AddButton("Child", {0, 0}, {100, 100}, parent.Object().GetComponent<UiRect>());
  ui.AddButton("Sibling", {250, 0}, {100, 100});
  UiSystem& system = ui.engine.GetUi();
  EXPECT_EQ(system.RaycastTarget(ui.ToScreen({540, 960}))->Name(), "Child");
  // Child reaches 50 units from the centre and Parent 150, so a point 120 to the right is on
  // Parent alone.
  EXPECT_EQ(system.RaycastTarget(ui.ToScreen({540 + 120, 960}))->Name(), "Parent");
  // Sibling spans x from 740 to 840, so this point is exactly on its left edge, which counts as
  // inside. Parent ends at 690.
  EXPECT_EQ(system.RaycastTarget(ui.ToScreen({540 + 200, 960}))->Name(), "Sibling");

  Canvas& front = Canvas::Create(ui.engine, "Front", -1);
  SceneObject& cover = ui.engine.CreateObject("Cover", &front.GetTransform());
  cover.AddComponent<UiRect>().SetSizeDelta({1080, 1920});
  cover.AddComponent<Image>();
  EXPECT_EQ(system.RaycastTarget(ui.ToScreen({540, 960}))->Name(), "Child");
  front.sortOrder = 0;  // equal orders: the later canvas lies on top
  EXPECT_EQ(system.RaycastTarget(ui.ToScreen({540, 960}))->Name(), "Cover");
  front.sortOrder = 5;
  // The sort orders are plain fields written between hits, so each hit has to use their current
  // values: 6 against 5 puts the first canvas back on top.
  ui.canvas->sortOrder = 6;
  EXPECT_EQ(system.RaycastTarget(ui.ToScreen({540, 960}))->Name(), "Child");
}

// The canvases are looked for once and kept while no object changes; every change that takes a
// canvas away or brings one back must be seen by the next hit.
struct CanvasChangeCase {
  const char* name;
  // Set before the first hit. It is false where the change itself is to bring the canvas back.
  bool frontActiveAtFirst;
  // A plain function pointer, so the lambdas in the table cannot capture; whatever a change needs
  // must come through these two arguments.
  void (*change)(Widgets& ui, Canvas& front);
  const char* hit;  // what lies under the middle of the screen afterwards
};
void PrintTo(const CanvasChangeCase& testCase, std::ostream* out) {
  *out << testCase.name;
}

class UiCanvasChangeTest : public ::testing::TestWithParam<CanvasChangeCase> {};

TEST_P(UiCanvasChangeTest, TheNextHitSeesIt) {
  const CanvasChangeCase& testCase = GetParam();
  Widgets ui;
  ui.AddButton("Back", {0, 0});
  Canvas& front = Canvas::Create(ui.engine, "Front", 1);
  SceneObject& cover = ui.engine.CreateObject("Cover", &front.GetTransform());
  cover.AddComponent<UiRect>().SetSizeDelta({1080, 1920});
  cover.AddComponent<Image>();
  front.Object().SetActive(testCase.frontActiveAtFirst);
  UiSystem& system = ui.engine.GetUi();
  const Vec2 middle = ui.ToScreen({540, 960});
  // More than a check of the starting state: this hit makes the system look up its canvases, so
  // the change below meets a list that is already kept. Without it a stale list could go
  // unnoticed.
  EXPECT_EQ(system.RaycastTarget(middle)->Name(), testCase.frontActiveAtFirst ? "Cover" : "Back");
  testCase.change(ui, front);
  EXPECT_EQ(system.RaycastTarget(middle)->Name(), testCase.hit);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, UiCanvasChangeTest,
    ::testing::Values(
        CanvasChangeCase{"Deactivated", true,
                         [](Widgets&, Canvas& front) { front.Object().SetActive(false); }, "Back"},
        CanvasChangeCase{"Activated", false,
                         [](Widgets&, Canvas& front) { front.Object().SetActive(true); }, "Cover"},
        CanvasChangeCase{"ParentDeactivated", true,
                         [](Widgets& ui, Canvas& front) {
                           // The holder is inactive before the canvas moves under it, so the
                           // canvas's own active flag stays true and the move to a new parent is
                           // the change that must be noticed.
                           SceneObject& holder = ui.engine.CreateObject("Holder");
                           holder.SetActive(false);
                           front.GetTransform().SetParent(&holder.GetTransform());
                         },
                         "Back"},
        CanvasChangeCase{"ObjectDestroyed", true,
                         [](Widgets& ui, Canvas& front) {
                           ui.engine.Destroy(front.Object());
                           // A frame runs between Destroy and the hit, so the case makes no demand
                           // on a hit in the same frame.
                           ui.engine.Step(1.0 / 60.0);
                         },
                         "Back"},
        CanvasChangeCase{"CanvasComponentDestroyed", true,
                         [](Widgets& ui, Canvas& front) {
                           // Removes the component alone. Cover keeps its rectangle and image, but
                           // with no canvas above it must no longer be hit.
                           ui.engine.Destroy(front);
                           ui.engine.Step(1.0 / 60.0);
                         },
                         "Back"},
        CanvasChangeCase{"CanvasComponentAdded", true,
                         [](Widgets& ui, Canvas&) {
                           SceneObject& top = ui.engine.CreateObject("Top");
                           top.AddComponent<UiRect>();
                           // Order 2 beats Front's 1, so a system that missed the new canvas would
                           // answer "Cover" instead of "Sheet".
                           top.AddComponent<Canvas>().sortOrder = 2;
                           SceneObject& sheet =
                               ui.engine.CreateObject("Sheet", &top.GetTransform());
                           sheet.AddComponent<UiRect>().SetSizeDelta({1080, 1920});
                           sheet.AddComponent<Image>();
                         },
                         "Sheet"}));

// The icon is the topmost hit but handles nothing, so the press, release and click go up to its
// parent, each once.
TEST(UiHitTest, AChildWithoutHandlersPassesTheEventToItsButton) {
  Widgets ui;
  Button& buy = ui.AddButton("Buy", {0, 0});
  UiRect& icon = ui.Rect("Icon", {0, 0}, {80, 80}, buy.Object().GetComponent<UiRect>());
  icon.Object().AddComponent<Image>();
  ui.TapAt(ui.CentreOf(icon));
  EXPECT_THAT(ui.journal, ElementsAre("Buy.press", "Buy.release", "Buy.click"));
}

TEST(UiPointerTest, PressSelectsAndReleaseClicksOnlyOverTheSameButton) {
  Widgets ui;
  Button& kick = ui.AddButton("Kick", {-300, 0});
  Button& mult = ui.AddButton("Mult", {300, 0});
  UiSystem& system = ui.engine.GetUi();

  ui.PressAt(ui.CentreOf(kick));
  EXPECT_EQ(system.SelectedObject(), &kick.Object());
  // Both events belong to the button that was pressed: Kick gets the release although the pointer
  // is over Mult, and Mult gets nothing. The selection was made by the press and stays.
  ui.ReleaseAt(ui.CentreOf(mult));  // dragged off: released, but no click
  EXPECT_THAT(ui.journal, ElementsAre("Kick.press", "Kick.release"));
  EXPECT_EQ(system.SelectedObject(), &kick.Object());

  // The buttons cover y from 900 to 1020, so a tap at 1800 hits neither.
  ui.TapAt({540, 1800});  // empty screen clears the selection
  EXPECT_EQ(system.SelectedObject(), nullptr);
  ui.TapAt(ui.CentreOf(mult));
  EXPECT_EQ(system.SelectedObject(), &mult.Object());
}

TEST(UiPointerTest, AReleaseHandlerCanHideTheSelectedButton) {
  // The power-up purchase: press shrinks, release reads and hides the selected object.
  Widgets ui;
  Button& kick = ui.AddButton("Kick", {0, 0});
  EventTrigger& trigger = kick.Object().AddComponent<EventTrigger>();
  UiSystem& system = ui.engine.GetUi();
  // At 0.8 the button is still 240 by 96, and its centre is read again for the release, so
  // shrinking it does not make the release miss.
  trigger.onPress.AddListener([&] { kick.GetTransform().SetLocalScale({.8f, .8f, .8f}); });
  trigger.onRelease.AddListener([&] {
    kick.GetTransform().SetLocalScale({1, 1, 1});
    // The press has already selected Kick, so this hides the very button whose release is being
    // handled, before its click would be sent.
    if (SceneObject* selected = system.SelectedObject().Get()) selected->SetActive(false);
  });

  ui.PressAt(ui.CentreOf(kick));
  EXPECT_FLOAT_EQ(kick.GetTransform().LocalScale().x, .8f);
  ui.ReleaseAt(ui.CentreOf(kick));
  EXPECT_FALSE(kick.Object().ActiveSelf());
  // The button's own release ran before the trigger's; the hidden button got no click.
  EXPECT_THAT(ui.journal, ElementsAre("Kick.press", "Kick.release"));
}

TEST(UiPointerTest, AdvertOverlayTakesThePointer) {
  Widgets ui;
  Button& play = ui.AddButton("Play", {0, 0});
  ui.engine.GetAds().Secondary().ForceReady("defaultVideo", true);
  ui.engine.GetAds().Secondary().Show();
  // Stops the test here if no advert covers the game, since the tap would then simply reach Play
  // and the checks below would mean nothing.
  ASSERT_TRUE(ui.engine.GetAds().OverlayShown());
  ui.TapAt(ui.CentreOf(play));
  EXPECT_FALSE(ui.engine.GetUi().ClickObject("Play"));
  EXPECT_THAT(ui.journal, IsEmpty());
}

// A click by name (a key's, a test's) meets the cover test a finger's press meets: what a
// loading cover or a card on top hides, or what lies off the screen, takes no click.
struct CoverCase {
  const char* name;
  // Measured from the canvas centre. At y = 1200 the button's centre is at 960 + 1200 = 2160,
  // above the canvas's 1920.
  Vec2 at;       // the button's place
  Vec2 coverAt;  // the cover's place and size; a zero size for none
  Vec2 coverSize;
  bool coverCatches;  // the cover's image catches the pointer (a backdrop that lets taps by does
                      // not)
  bool clicked;
};

// GoogleTest prints a parameter through its stream operator when it has one, so a failing case
// shows its name.
std::ostream& operator<<(std::ostream& out, const CoverCase& c) {
  return out << c.name;
}

class ClickCoverTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(ClickCoverTest, AClickByNameReachesOnlyWhatAFingerWould) {
  const CoverCase& c = GetParam();
  Widgets ui;
  Button& back = ui.AddButton("Back", c.at);
  if (c.coverSize.x > 0) {
    UiRect& cover = ui.Rect("Cover", c.coverAt, c.coverSize);
    cover.Object().AddComponent<Image>().raycastTarget = c.coverCatches;
  }
  // Asked before the click, so the answer cannot depend on what the click does. Both must agree,
  // whether the button is reached or not.
  EXPECT_EQ(ui.engine.GetUi().Reaches(back.Object()), c.clicked);
  EXPECT_EQ(ui.engine.GetUi().ClickObject("Back"), c.clicked);
  // Either the whole sequence of press, release and click or nothing at all: a refused click must
  // not leave a press behind.
  EXPECT_EQ(ui.journal.size(), c.clicked ? 3u : 0u);
}

// The button's centre decides. The 100 wide card leaves 100 units of the 300 wide button bare on
// each side and still blocks it, while the card at x = 400 starts at 300, clear of the button's
// edge at 150.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClickCoverTest,
    ::testing::Values(
        CoverCase{"Bare", {0, 0}, {}, {}, true, true},
        CoverCase{"UnderALoadingCover", {0, 0}, {0, 0}, {1080, 1920}, true, false},
        CoverCase{"UnderACardOverItsCentre", {0, 0}, {0, 0}, {100, 100}, true, false},
        CoverCase{"BesideACard", {0, 0}, {400, 0}, {200, 200}, true, true},
        CoverCase{"UnderABackdropThatLetsTapsBy", {0, 0}, {0, 0}, {1080, 1920}, false, true},
        CoverCase{"OffTheScreen", {0, 1200}, {}, {}, true, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(UiScriptTest, APanelIsReachedWhereItOrSomethingOnItIsTopmostAtItsCentre) {
  Widgets ui;
  UiRect& dialog = ui.Rect("Dialog", {0, 0}, {1080, 1920});
  dialog.Object().AddComponent<Image>();
  ui.AddButton("Later", {0, 0}, {300, 120}, &dialog);
  UiSystem& system = ui.engine.GetUi();
  EXPECT_EQ(system.ReachableObject("Dialog"), &dialog.Object()) << "its button is on it";
  UiRect& loading = ui.Rect("Loading", {0, 0}, {1080, 1920});
  loading.Object().AddComponent<Image>();
  EXPECT_EQ(system.ReachableObject("Dialog"), nullptr);
  // Hidden again so that the advert is the one thing left that can make the dialog unreachable.
  loading.Object().SetActive(false);
  ui.engine.GetAds().Secondary().ForceReady("defaultVideo", true);
  ui.engine.GetAds().Secondary().Show();
  EXPECT_EQ(system.ReachableObject("Dialog"), nullptr) << "under the advert";
}

TEST(UiScriptTest, ClickByName) {
  Widgets ui;
  ui.AddButton("Next", {0, 0});
  Button& locked = ui.AddButton("Locked", {0, 300});
  locked.interactable = false;
  ui.AddButton("Hidden", {0, -300}).Object().SetActive(false);
  UiSystem& system = ui.engine.GetUi();

  EXPECT_TRUE(system.ClickObject("Next"));
  EXPECT_FALSE(system.ClickObject("Locked"));
  EXPECT_FALSE(system.ClickObject("Hidden"));
  EXPECT_FALSE(system.ClickObject("Nowhere"));
  EXPECT_THAT(ui.journal, ElementsAre("Next.press", "Next.release", "Next.click"));
  // The refused clicks above left the selection with Next, the last button that was really
  // pressed.
  EXPECT_EQ(system.SelectedObject(), ui.engine.FindObject("Next"));

  ui.journal.clear();
  EXPECT_FALSE(system.ReleaseObject("Next"));  // nothing pressed
  EXPECT_TRUE(system.PressObject("Next"));
  // The result tells that a press was pending, not that the name was found. Next, the pressed
  // button, gets its release but no click, as when a finger is dragged off it.
  EXPECT_TRUE(system.ReleaseObject("Nowhere"));
  EXPECT_THAT(ui.journal, ElementsAre("Next.press", "Next.release"));
}

// --- Bindings --------------------------------------------------------------------------------

class Receiver : public Component {
 public:
  std::vector<std::string> calls;

  // Bindings find a method by the text given here, not by its C++ name: "True_Back" leads to
  // TrueBack. Each method's parameter sets the kind of argument its binding must bring.
  static void DeclareOperations(Operations<Receiver>& ops) {
    ops.Add("Restart", &Receiver::Restart);
    ops.Add("SelectLevels", &Receiver::SelectLevels);
    ops.Add("Buy", &Receiver::Buy);
    ops.Add("True_Back", &Receiver::TrueBack);
  }
  void Restart() { calls.push_back("Restart"); }
  void SelectLevels(int level) { calls.push_back("SelectLevels " + std::to_string(level)); }
  void Buy(std::string character) { calls.push_back("Buy " + character); }
  void TrueBack(Ref<SceneObject> panel) { calls.push_back("True_Back " + panel->Name()); }
};

struct BindingCase {
  const char* name;
  const char* operation;
  // Used directly as the index into the test's `arguments` array, so the two must keep the same
  // order.
  int argumentKind;   // 0 none, 1 integer, 2 text, 3 the panel
  const char* call;   // what the receiver writes down; empty: nothing
  const char* error;  // the error line; empty: none
};
void PrintTo(const BindingCase& testCase, std::ostream* out) {
  *out << testCase.name;
}

class UiBindingTest : public ::testing::TestWithParam<BindingCase> {};

TEST_P(UiBindingTest, CallsTheOperationWithItsArgument) {
  const BindingCase& binding = GetParam();
  Widgets ui;
  Button& button = ui.AddButton("Btn", {0, 0});
  SceneObject& panel = ui.engine.CreateObject("Lvl_Select_Pannel");
  Receiver& receiver = ui.engine.CreateObject("Menu").AddComponent<Receiver>();
  // The text "5" looks like a number on purpose: passed to SelectLevels it must be refused as the
  // wrong kind, not turned into level 5.
  const OperationArg arguments[] = {{}, 3, std::string("5"), Ref<SceneObject>(panel)};
  button.onClick.AddBinding(receiver, binding.operation, arguments[binding.argumentKind]);
  button.onClick.AddBinding(receiver, "Restart");  // a failing binding does not stop the next

  ui.TapAt(ui.CentreOf(button));
  std::vector<std::string> expected;
  if (*binding.call) expected.push_back(binding.call);
  // Expected in each case, from the second binding, even where the first one fails and adds no
  // call of its own.
  expected.push_back("Restart");
  EXPECT_EQ(receiver.calls, expected);
  EXPECT_EQ(ui.engine.GetLog().Contains(binding.error), *binding.error != 0) << binding.error;
  EXPECT_EQ(ui.journal.back(), "Btn.click");  // listeners run after the bindings
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, UiBindingTest,
    ::testing::Values(BindingCase{"NoArgument", "Restart", 0, "Restart", ""},
                      BindingCase{"Integer", "SelectLevels", 1, "SelectLevels 3", ""},
                      BindingCase{"Text", "Buy", 2, "Buy 5", ""},
                      BindingCase{"Panel", "True_Back", 3, "True_Back Lvl_Select_Pannel", ""},
                      BindingCase{"UnknownName", "Restrat", 0, "",
                                  "Receiver.Restrat: no such operation"},
                      BindingCase{"WrongKind", "SelectLevels", 2, "",
                                  "Receiver.SelectLevels: called with the wrong kind of argument"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(UiBindingTest, ADestroyedTargetIsAnErrorLineNotACrash) {
  Widgets ui;
  Button& button = ui.AddButton("Retry", {0, 0});
  SceneObject& holder = ui.engine.CreateObject("Flow");
  button.onClick.AddBinding(holder.AddComponent<Receiver>(), "Restart");
  // Destroyed at once, with no frame in between, so the binding is left with a dead target when
  // the click comes.
  ui.engine.DestroyImmediate(holder);
  // The click still counts as delivered: the missing target costs one line in the log, and the
  // button's own listener runs after it.
  EXPECT_TRUE(ui.engine.GetUi().ClickObject("Retry"));
  EXPECT_TRUE(ui.engine.GetLog().Contains("Retry.onClick: the target of \"Restart\" is missing"));
  EXPECT_EQ(ui.journal.back(), "Retry.click");
}

}  // namespace
}  // namespace thumparo

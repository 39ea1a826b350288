// The widgets every menu panel uses.
#include "content/menu/menu_parts.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace thumparo {

namespace palette = menu_colors;
using widgets::Box;

// The name carries the argument, so one operation can have several buttons: "Buy" with the text
// "3" gives "Buy:3". The scenes' Esc steps spell these names out as strings, so a changed format
// must be changed there too.
std::string ButtonName(const std::string& operation, const OperationArg& argument) {
  if (const int* number = std::get_if<int>(&argument))
    return operation + ":" + std::to_string(*number);
  if (const std::string* text = std::get_if<std::string>(&argument)) return operation + ":" + *text;
  // An empty reference is named "none" instead of being dereferenced.
  if (const Ref<SceneObject>* object = std::get_if<Ref<SceneObject>>(&argument))
    return operation + ":" + (*object ? (*object)->Name() : std::string("none"));
  return operation;
}

// Name and binding come from the same operation and argument, so they cannot drift apart. A caller
// may add further bindings to the returned button; its name stays that of the first.
Button& OperationButton(Engine& engine, Transform& parent, Component& target,
                        const std::string& operation, const OperationArg& argument, const Box& box,
                        const std::string& sprite, const Color& color, const std::string& caption,
                        int fontSize) {
  Button& button = widgets::ButtonWidget(engine, parent, ButtonName(operation, argument), box,
                                         sprite, color, caption, fontSize);
  button.onClick.AddBinding(target, operation, argument);
  return button;
}

Button& IconButton(Engine& engine, Transform& parent, Component& target,
                   const std::string& operation, const OperationArg& argument, Vec2 position,
                   const std::string& icon, const Color& color, const std::string& caption,
                   float across) {
  Button& button = OperationButton(engine, parent, target, operation, argument,
                                   {Vec2(0.5f), position, Vec2(across)}, "circle", color, "");
  // The icon takes 0.55 of the circle: 82.5 for the default 150. The start screen's toggles lay an
  // off picture of 150 with an icon of 82 over it, so a change of either size belongs there too.
  widgets::Picture(engine, button.GetTransform(), "Icon",
                   {Vec2(0.5f), Vec2(0), Vec2(across * 0.55f)}, icon, colors::kWhite);
  if (!caption.empty())
    widgets::Label(engine, button.GetTransform(), "Caption",
                   {Vec2(0.5f, 0), Vec2(0, -44), Vec2(240, 44)}, caption, 32);
  return button;
}

// The anchor is the panel's top left corner, hence the offset of 40 to the right and 40 down.
Button& BackArrow(Engine& engine, Transform& panel, Component& target, const std::string& operation,
                  const OperationArg& argument) {
  Button& back =
      OperationButton(engine, panel, target, operation, argument,
                      {Vec2(0, 1), Vec2(40, -40), Vec2(130)}, "circle", Color(0, 0, 0, 0.3f), "");
  widgets::Picture(engine, back.GetTransform(), "Icon", {Vec2(0.5f), Vec2(0), Vec2(70)}, "back",
                   colors::kWhite);
  return back;
}

UiRect& Panel(MenuBuild& build, const std::string& name, const Color& background) {
  UiRect& panel = widgets::Stretch(build.engine, build.canvas, name);
  // Hidden before it is filled, so its widgets are added under an inactive object. A component
  // that must be awake before the panel opens needs an object outside it, as the shop's
  // Character_Selection has.
  panel.Object().SetActive(false);
  widgets::Blocker(build.engine, panel.GetTransform(), "Background", background);
  return panel;
}

Transform& Card(Engine& engine, Transform& parent, Vec2 position, Vec2 size,
                const std::string& title) {
  Image& card = widgets::Picture(engine, parent, "Card", {Vec2(0.5f), position, size}, "panel",
                                 colors::kWhite);
  card.raycastTarget = true;  // taps on the card do not reach what lies under it
  // The title keeps 40 free on either side: a card 860 wide gives it 780. An empty title still
  // makes its label.
  widgets::Label(engine, card.GetTransform(), "Title",
                 {Vec2(0.5f, 1), Vec2(0, -40), Vec2(size.x - 80, 130)}, title, 72, palette::kInk);
  // Callers parent their widgets to the card itself, so their positions count from the card and
  // move with it.
  return card.GetTransform();
}

void Title(Engine& engine, Transform& parent, const std::string& words, float y, int fontSize) {
  // The shadow is made first so that the white words lie over it, 6 to the right and 8 higher.
  widgets::Label(engine, parent, "TitleShadow", {Vec2(0.5f), Vec2(6, y - 8), Vec2(1040, 220)},
                 words, fontSize, Color(0.05f, 0.1f, 0.3f, 0.45f));
  widgets::Label(engine, parent, "Title", {Vec2(0.5f), Vec2(0, y), Vec2(1040, 220)}, words,
                 fontSize, colors::kWhite);
}

Text& CashPlate(Engine& engine, Transform& parent, const std::string& labelName, const Box& box) {
  Image& plate =
      widgets::Picture(engine, parent, labelName + "Plate", box, "rounded", Color(0, 0, 0, 0.3f));
  // Icon and label are sized from the plate's height: a box of 300 x 100 gives an icon of 75, a
  // label 200 wide and a font of 50. The box must therefore be clearly wider than it is high.
  widgets::Picture(engine, plate.GetTransform(), "CashIcon",
                   {Vec2(0, 0.5f), Vec2(12, 0), Vec2(box.size.y * 0.75f)}, "cash", colors::kWhite);
  Text& label =
      widgets::Label(engine, plate.GetTransform(), labelName,
                     {Vec2(1, 0.5f), Vec2(-16, 0), Vec2(box.size.x - box.size.y, box.size.y)}, "0",
                     static_cast<int>(box.size.y * 0.5f));
  label.alignment = TextAlignment::MiddleRight;
  return label;
}

}  // namespace thumparo

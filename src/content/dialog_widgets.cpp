/*
 * Builds the dialogs' interface pieces as scene objects, each with a UiRect and, where needed, a
 * picture, text or button component on it. Two placements underlie the rest: Rect pins a box of
 * fixed size to one point of its parent, and Stretch fills the parent. Each builder returns the
 * component it made, so a caller can reach its object or go on setting fields.
 */
#include "content/dialog_widgets.h"

#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace thumparo::widgets {

UiRect& Rect(Engine& engine, Transform& parent, const std::string& name, const Box& box) {
  auto& rect = engine.CreateObject(name, &parent).AddComponent<UiRect>();
  // With both anchors on one point, the size delta is the full size. Anchor (0, 1) with position
  // (25, -35) puts the top left corner 25 right of and 35 below the parent's.
  rect.SetAnchors(box.anchor, box.anchor);
  rect.SetPivot(box.anchor);
  rect.SetSizeDelta(box.size);
  rect.SetAnchoredPosition(box.position);
  return rect;
}

UiRect& Stretch(Engine& engine, Transform& parent, const std::string& name) {
  auto& rect = engine.CreateObject(name, &parent).AddComponent<UiRect>();
  // Anchors on opposite corners make the size delta an addition to the parent's size, so zero fits
  // it exactly.
  rect.SetAnchors(Vec2(0, 0), Vec2(1, 1));
  rect.SetSizeDelta(Vec2(0, 0));
  rect.SetAnchoredPosition(Vec2(0, 0));
  return rect;
}

Image& Picture(Engine& engine, Transform& parent, const std::string& name, const Box& box,
               const std::string& sprite, const Color& color) {
  auto& image = Rect(engine, parent, name, box).Object().AddComponent<Image>();
  image.sprite = MakeSprite(sprite, box.size);
  image.color = color;
  image.raycastTarget = false;
  return image;
}

Image& Blocker(Engine& engine, Transform& parent, const std::string& name, const Color& color) {
  auto& image = Stretch(engine, parent, name).Object().AddComponent<Image>();
  image.sprite = MakeSprite("solid");
  image.color = color;
  image.raycastTarget = true;
  return image;
}

Text& Label(Engine& engine, Transform& parent, const std::string& name, const Box& box,
            const std::string& words, int fontSize, const Color& color) {
  auto& text = Rect(engine, parent, name, box).Object().AddComponent<Text>();
  text.text = words;
  text.fontSize = fontSize;
  text.color = color;
  return text;
}

Button& ButtonWidget(Engine& engine, Transform& parent, const std::string& name, const Box& box,
                     const std::string& sprite, const Color& color, const std::string& caption,
                     int fontSize) {
  UiRect& rect = Rect(engine, parent, name, box);
  auto& image = rect.Object().AddComponent<Image>();
  image.sprite = MakeSprite(sprite, box.size);
  image.color = color;
  auto& button = rect.Object().AddComponent<Button>();
  // The caption is a child of the button, so hiding the button hides it too. An empty one creates
  // no object, which leaves room for a caller's own icon.
  if (!caption.empty())
    Label(engine, rect.GetTransform(), "Caption", {Vec2(0.5f), Vec2(0), box.size}, caption,
          fontSize);
  return button;
}

}  // namespace thumparo::widgets

/*
 * Walks the UI's draw order and turns each item into sprites and strings for one painter and one
 * text cache, both held in Impl; the adverts come last and so lie on top. Prepare() and Render()
 * share the path through DrawItem(): the first runs it with the painter dry and the texts rendered
 * ahead, the second between Begin() and End(). DrawItem() gathers the item's Look from its
 * parents, puts it into placement and colour, and leaves text fields to DrawInput().
 */
#include "frontend/ui/ui_renderer.h"

#include <SDL2/SDL.h>

#include "frontend/scene/colour_marks.h"
#include "frontend/ui/text_cache.h"
#include "frontend/ui/ui_adverts.h"
#include "frontend/ui/ui_draw.h"
#include "frontend/ui/ui_layout.h"
#include "frontend/ui/ui_painter.h"
#include "platform/core/engine.h"
#include "platform/render/ui_transition_effect.h"
#include "platform/text/bidi.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace thumparo {

namespace {

// How the buttons above a widget change it: pressed ones shrink and darken their whole
// subtree, ones that cannot be used grey it out. A transition effect above it fades the subtree
// by how far it has appeared.
struct Look {
  bool pressed = false;
  bool disabled = false;
  float appeared = 1;
  Vec2 centre{0, 0};

  // The fade comes last, as a factor on the alpha the other looks leave: a plain colour of alpha
  // 0.8 under a half-appeared effect is drawn at 0.4.
  Color Apply(Color color) const {
    if (disabled) color = DisabledLook(color);
    if (pressed) color = PressedLook(color);
    color.a *= appeared;
    return color;
  }
};

// Climbs from the widget itself to the nearest canvas. One unusable button on the way is enough to
// grey the widget, even if it is the pressed object; fades multiply, so 0.5 inside 0.5 gives 0.25.
Look LookOf(const UiRect& rect, const SceneObject* pressedObject) {
  Look look;
  for (const Transform* t = &rect.GetTransform(); t; t = t->Parent()) {
    const SceneObject& object = t->Object();
    if (const auto* button = object.GetComponent<Button>();
        button && button->IsActiveAndEnabled()) {
      if (!button->interactable) {
        look.disabled = true;
      } else if (&object == pressedObject && !look.pressed) {
        look.pressed = true;
        if (const auto* buttonRect = object.GetComponent<UiRect>())
          look.centre = Vec2(buttonRect->WorldCenter());
      }
    }
    if (const auto* effect = object.GetComponent<UiTransitionEffect>();
        effect && effect->IsActiveAndEnabled())
      look.appeared *= effect->effectFactor;
    // Tested after the canvas object's own button and effect have counted; what lies above a
    // nested canvas has no say.
    if (object.GetComponent<Canvas>()) break;
  }
  return look;
}

constexpr float kInputFontSize = 44;
constexpr float kInputInset = 20;

}  // namespace

struct UiRenderer::Impl {
  UiPainter painter;
  TextCache text;
  int lastDrawCalls = 0;

  void DrawItem(Engine& engine, const UiDrawItem& item, int width, int height);
  void DrawInput(Engine& engine, const TextInput& input, const UiRect& rect,
                 const Placement& placement, const Look& look);
};

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {}
UiRenderer::~UiRenderer() = default;

bool UiRenderer::Initialize(std::string& error) {
  // Prepare() may have opened the fonts already; then the painter alone is left to set up.
  return impl_->painter.Initialize(error) && (impl_->text.IsOpen() || impl_->text.Open(error));
}

void UiRenderer::Prepare(Engine& engine, int width, int height) {
  Impl& impl = *impl_;
  std::string ignored;  // Initialize() tells of fonts that will not open
  // Leaves before either switch below is thrown, so a failure here does not keep the painter dry
  // for Render().
  if (!impl.text.IsOpen() && !impl.text.Open(ignored)) return;
  impl.painter.SetDry(true);
  impl.text.SetRenderingAhead(true);
  for (const UiDrawItem& item : engine.GetUi().DrawOrder())
    impl.DrawItem(engine, item, width, height);
  DrawAdverts(engine, impl.painter, impl.text, width, height);
  impl.text.SetRenderingAhead(false);
  impl.painter.SetDry(false);
}

int UiRenderer::LastDrawCalls() const {
  return impl_->lastDrawCalls;
}

void UiRenderer::Render(Engine& engine, int width, int height) {
  Impl& impl = *impl_;
  impl.painter.Begin(width, height);
  for (const UiDrawItem& item : engine.GetUi().DrawOrder())
    impl.DrawItem(engine, item, width, height);
  DrawAdverts(engine, impl.painter, impl.text, width, height);
  impl.painter.End();
  impl.text.EndFrame();
  // Prepare() does not touch this, so it tells of the last Render() and is 0 before the first.
  impl.lastDrawCalls = impl.painter.DrawCalls();
}

void UiRenderer::Impl::DrawItem(Engine& engine, const UiDrawItem& item, int width, int height) {
  const UiRect& rect = *item.rect;
  const SceneObject& object = rect.Object();
  const auto* image = object.GetComponent<Image>();
  const auto* label = object.GetComponent<Text>();
  const auto* input = object.GetComponent<TextInput>();
  const bool showImage = image && image->IsActiveAndEnabled();
  const bool showLabel = label && label->IsActiveAndEnabled();
  const bool showInput = input && input->IsActiveAndEnabled();
  if (!showImage && !showLabel && !showInput) return;

  const Look look = LookOf(rect, engine.GetUi().PressedObject().Get());
  Placement placement;
  placement.world = rect.GetTransform().LocalToWorld();
  placement.mapping = item.canvas->MappingFor(width, height);
  // Widgets under the button shrink about its centre, not their own, so icon and label keep their
  // places relative to each other.
  if (look.pressed) {
    placement.shrink = kPressedScale;
    placement.shrinkCentre = look.centre;
  }
  const UiBox box = rect.LocalBox();
  if (showImage) {
    FillMask fill;
    if (image->fillMethod != FillMethod::None)
      fill = {image->fillMethod, image->fillOrigin, image->fillClockwise, image->FillAmount()};
    DrawSprite(painter, placement, box, image->sprite, look.Apply(image->color), fill);
    DrawColourBadge(painter, placement, box, image->colourMark);
  }
  // A text field takes its object's label as a style, so the label is not drawn a second time by
  // itself.
  if (showInput) {
    DrawInput(engine, *input, rect, placement, look);
  } else if (showLabel) {
    const float fontSize =
        label->bestFit ? FitOneLine(text, placement, box, label->text,
                                    static_cast<float>(label->fontSize), true, label->outline)
                       : static_cast<float>(label->fontSize);
    DrawString(painter, text, placement, box, label->text, fontSize, look.Apply(label->color),
               label->alignment, true, label->outline);
  }
}

// A text field shows what was typed (or its placeholder, paler) in its label's style, with a
// blinking caret while it is selected.
void UiRenderer::Impl::DrawInput(Engine& engine, const TextInput& input, const UiRect& rect,
                                 const Placement& placement, const Look& look) {
  const auto* label = input.Object().GetComponent<Text>();
  const float fontSize = label ? static_cast<float>(label->fontSize) : kInputFontSize;
  Color color = label ? label->color : Color(0.2f, 0.2f, 0.25f, 1);
  const TextAlignment alignment = label ? label->alignment : TextAlignment::MiddleLeft;
  UiBox box = rect.LocalBox();
  box.min.x += kInputInset;
  box.max.x -= kInputInset;
  const bool empty = input.Text().empty();
  if (empty) color.a *= 0.5f;
  const DrawnText drawn = DrawString(painter, text, placement, box, input.DisplayText(), fontSize,
                                     look.Apply(color), alignment, false, label && label->outline);
  const bool selected = engine.GetUi().SelectedObject().Get() == &input.Object();
  // The caret blinks in phases of 530 ms: shown at tick 500 (500 / 530 = 0), hidden at 600 (1),
  // shown again at 1100 (2).
  if (!selected || !input.Usable() || (SDL_GetTicks() / 530) % 2 == 1) return;
  // An empty field has no typed text to follow, so the caret starts where the alignment puts text
  // of no width.
  float x = AlignText(alignment, box, {0, 0}).x;
  // The caret stands where the next letter goes: after the end of a right-to-left name is its
  // left edge.
  if (drawn.drawn && !empty)
    x = text::ParagraphDirection(input.Text()) == text::TextDirection::RightToLeft
            ? drawn.box.min.x - 8
            : drawn.box.max.x;
  const float middle = AlignText(alignment, box, {0, fontSize}).y + fontSize * 0.5f;
  // The caret is 4 wide with a gap of 2: left-to-right text ending at 300 puts it at 302 to 306,
  // and right-to-left text whose left edge is 100 gives x = 92 and a caret from 94 to 98.
  const UiBox caret{{x + 2, middle - fontSize * 0.55f}, {x + 6, middle + fontSize * 0.55f}};
  // Full alpha again, so the caret does not pale with the placeholder; the look can still fade it.
  DrawSprite(painter, placement, caret, nullptr, look.Apply(Color(Vec3(color), 1)));
}

}  // namespace thumparo

/*
 * Marks renderers and the display's icon with shapes that stand for their colours. A colour name
 * maps straight to a shape, while a raw colour is first matched against the player's three crowd
 * materials to find its name. The track is marked once, on the first frame; the player and the
 * icon are marked again on later frames.
 */
#include "level/colour_shapes.h"

#include "foundation/colour_names.h"
#include "foundation/pref_keys.h"
#include "level/color_point.h"
#include "level/enemy.h"
#include "level/level_display.h"
#include "level/player_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_renderer.h"
#include "platform/ui/image.h"

namespace thumparo {

namespace {
constexpr int kStoredOn = 1;
}  // namespace

ColourShape ShapeOfColour(std::string_view colourName) {
  if (colourName == colours::kGreen) return ColourShape::Circle;
  if (colourName == colours::kPink) return ColourShape::Triangle;
  if (colourName == colours::kYellow) return ColourShape::Square;
  return ColourShape::None;
}

void ColourShapes::OnCreate() {
  instance = this;
}

void ColourShapes::OnFirstFrame() {
  on_ = Read(GetPrefs(), keys::kColourShapes) == kStoredOn;
  if (!on_) {
    SetEnabled(false);
    return;
  }
  MarkTrack();
  OnLateFrame();
}

ColourShape ColourShapes::ShapeMatching(const Color& color) const {
  const PlayerManager* player = PlayerManager::instance.Get();
  if (!player) return ColourShape::None;
  const struct {
    const MaterialRef& material;
    const char* name;
  } colours[] = {{player->greenMat, colours::kGreen},
                 {player->pinkMat, colours::kPink},
                 {player->yellowMat, colours::kYellow}};
  // The first match wins, in the order green, pink, yellow; an unassigned material is skipped.
  for (const auto& colour : colours)
    if (colour.material && ColorsMatch(colour.material->Color(), color))
      return ShapeOfColour(colour.name);
  return ColourShape::None;
}

void ColourShapes::MarkTrack() {
  Engine& engine = GetEngine();
  // Uses the colour the member recorded in its OnCreate, so this must run after that; a member
  // created later gets no mark.
  for (Enemy* member : engine.FindObjectsOfType<Enemy>())
    if (member->skmr) member->skmr->colourMark = ShapeMatching(member->myColor);
  for (ColorPoint* gate : engine.FindObjectsOfType<ColorPoint>()) {
    Renderer* wearer = nullptr;
    // The loop does not stop at a match: with several children named "Pane", the last one found
    // wears the mark.
    for (MeshRenderer* part : gate->Object().GetComponentsInChildren<MeshRenderer>())
      if (part->Object().Name() == "Pane") wearer = part;
    if (!wearer) wearer = gate->GetComponentInChildren<Renderer>();
    if (wearer) wearer->colourMark = ShapeOfColour(gate->myColor);
  }
}

void ColourShapes::OnLateFrame() {
  if (!on_) return;
  const PlayerManager* player = PlayerManager::instance.Get();
  if (!player) return;
  const LevelDisplay* display = LevelDisplay::instance.Get();
  if (player->skmr) {
    const bool rainbow = display && display->powerUpFilled;
    // Past the stop point no colour is met any more: the fight shows the player bare.
    const bool running = player->myPCS != PlayerManager::PlayerControllerState::Stationary;
    // The stop point is tested before the rainbow, so a player who arrives with the power-up still
    // running is bare rather than starred.
    player->skmr->colourMark = !running  ? ColourShape::None
                               : rainbow ? kRainbowShape
                                         : ShapeOfColour(player->myColorName);
  }
  if (display && display->partnerImg) {
    Image& icon = *display->partnerImg;
    // An icon colour that matches no crowd material falls back to the player's colour name: with
    // Pink it shows a triangle.
    const ColourShape shown = ShapeMatching(icon.color);
    icon.colourMark = shown != ColourShape::None ? shown : ShapeOfColour(player->myColorName);
  }
}

}  // namespace thumparo

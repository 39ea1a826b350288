/*
 * Turns a sprite's name into a picture and gives that picture's colour at a single point.
 * ChoosePicture reduces the name to lower-case letters and digits, splits off a trailing number
 * and searches the word table; PaintPicture then hands the chosen picture to the frame, object,
 * icon or colour-mark painter. PaintFrame stacks its shapes from back to front. The functions here
 * keep no state between calls.
 */
#include "frontend/ui/sprite_pictures.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "frontend/scene/colour_marks.h"
#include "frontend/ui/sdf.h"

namespace thumparo {

namespace {

// The word has to be lower case, without spaces or punctuation, because it is compared with a name
// already reduced to that form.
struct Word {
  const char* word;
  Picture picture;
};

// Longer words first where one starts another ("soundoff" before "sound").
constexpr Word kWords[] = {
    {"white", Picture::Solid},
    {"solid", Picture::Solid},
    {"blank", Picture::Solid},
    {"roundedsquare", Picture::RoundedSquare},
    {"rounded", Picture::RoundedSquare},
    {"square", Picture::RoundedSquare},
    {"panel", Picture::Panel},
    {"dialog", Picture::Panel},
    {"window", Picture::Panel},
    {"card", Picture::Panel},
    {"background", Picture::Panel},
    {"button", Picture::Button},
    {"progressbar", Picture::Bar},
    {"progress", Picture::Bar},
    {"bar", Picture::Bar},
    {"fill", Picture::Bar},
    {"slider", Picture::Bar},
    {"circle", Picture::Circle},
    {"dot", Picture::Circle},
    {"round", Picture::Circle},
    {"helpinghand", Picture::Hand},
    {"hand", Picture::Hand},
    {"finger", Picture::Hand},
    {"crown", Picture::Crown},
    {"diamond", Picture::Diamond},
    {"gem", Picture::Diamond},
    {"cash", Picture::Cash},
    {"money", Picture::Cash},
    {"banknote", Picture::Cash},
    {"coin", Picture::Coin},
    {"starempty", Picture::StarEmpty},
    {"staroff", Picture::StarEmpty},
    {"stargrey", Picture::StarEmpty},
    {"stargray", Picture::StarEmpty},
    {"star", Picture::Star},
    {"sadface", Picture::SadFace},
    {"sad", Picture::SadFace},
    {"frown", Picture::SadFace},
    {"smiley", Picture::Smiley},
    {"smily", Picture::Smiley},
    {"smilie", Picture::Smiley},
    {"smile", Picture::Smiley},
    {"face", Picture::Smiley},
    {"emoji", Picture::Smiley},
    {"lock", Picture::Lock},
    {"locked", Picture::Lock},
    {"soundoff", Picture::SoundOff},
    {"mute", Picture::SoundOff},
    {"muted", Picture::SoundOff},
    {"soundon", Picture::Sound},
    {"sound", Picture::Sound},
    {"speaker", Picture::Sound},
    {"musicoff", Picture::MusicOff},
    {"musicon", Picture::Music},
    {"music", Picture::Music},
    {"note", Picture::Music},
    {"hapticsoff", Picture::HapticsOff},
    {"hapticoff", Picture::HapticsOff},
    {"vibrationoff", Picture::HapticsOff},
    {"vibrateoff", Picture::HapticsOff},
    {"hapticson", Picture::Haptics},
    {"haptics", Picture::Haptics},
    {"haptic", Picture::Haptics},
    {"vibration", Picture::Haptics},
    {"vibrate", Picture::Haptics},
    {"pause", Picture::Pause},
    {"play", Picture::Play},
    {"plus", Picture::Plus},
    {"positive", Picture::Plus},
    {"minus", Picture::Minus},
    {"negative", Picture::Minus},
    {"close", Picture::Close},
    {"cross", Picture::Close},
    {"x", Picture::Close},
    {"check", Picture::Check},
    {"tick", Picture::Check},
    {"ok", Picture::Check},
    {"next", Picture::ArrowRight},
    {"arrowright", Picture::ArrowRight},
    {"arrow", Picture::ArrowRight},
    {"right", Picture::ArrowRight},
    {"back", Picture::ArrowLeft},
    {"arrowleft", Picture::ArrowLeft},
    {"left", Picture::ArrowLeft},
    {"previous", Picture::ArrowLeft},
    {"home", Picture::Home},
    {"menu", Picture::Home},
    {"retry", Picture::Retry},
    {"restart", Picture::Retry},
    {"replay", Picture::Retry},
    {"settings", Picture::Gear},
    {"gear", Picture::Gear},
    {"heart", Picture::Heart},
    {"life", Picture::Heart},
    {"figure", Picture::Figure},
    {"human", Picture::Figure},
    {"runner", Picture::Figure},
    {"colourmark", Picture::ColourMark},
};

}  // namespace

// Tries the whole reduced name against the table before any prefix, so "arrowleft" reaches its own
// entry although "arrow" stands earlier. When nothing matches, the result is the default rounded
// square with known left false.
PictureChoice ChoosePicture(std::string_view spriteName) {
  std::string word;
  for (char c : spriteName)
    if (std::isalnum(static_cast<unsigned char>(c)))
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  PictureChoice choice;
  size_t digits = word.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(word[digits - 1]))) --digits;
  // Six digits at most, so stoi cannot overflow. "smiley3" becomes "smiley" with variant 3; in
  // "coin1234567" the seven digits stay in the word, which then matches only by its start and
  // keeps variant 0.
  if (digits < word.size() && word.size() - digits <= 6) {
    choice.variant = std::stoi(word.substr(digits));
    word.resize(digits);
  }
  // Only a truly empty name counts as a known solid; a name of mere punctuation, such as "--",
  // falls through to the unknown rounded square.
  if (spriteName.empty()) return {Picture::Solid, 0, true};
  for (const Word& known : kWords)
    if (word == known.word) {
      choice.picture = known.picture;
      choice.known = true;
      return choice;
    }
  // Names such as "crown_icon" or "star_full": the first known word at the start.
  for (const Word& known : kWords) {
    const std::string_view candidate(known.word);
    // The first entry that fits wins, so table order matters: "backgroundblue" starts with both
    // "background" and "back" and becomes a panel because "background" is listed first. Words
    // under three letters ("x", "ok") match only as the whole name, or they would claim many
    // unrelated ones.
    if (candidate.size() >= 3 && word.starts_with(candidate)) {
      choice.picture = known.picture;
      choice.known = true;
      return choice;
    }
  }
  return choice;
}

float PictureSliceBorder(Picture picture) {
  switch (picture) {
    case Picture::RoundedSquare:
    case Picture::Panel:
    case Picture::Button:
      return 0.3f;
    case Picture::Bar:
      return 0.48f;
    default:
      return 0;
  }
}

// Only objects and colour marks receive the variant. A picture added to the enum goes to PaintIcon
// until it is listed here.
Color PaintPicture(Picture picture, int variant, Vec2 p, float pixel) {
  switch (picture) {
    case Picture::Solid:
    case Picture::RoundedSquare:
    case Picture::Panel:
    case Picture::Button:
    case Picture::Bar:
    case Picture::Circle:
      return PaintFrame(picture, p, pixel);
    case Picture::Hand:
    case Picture::Crown:
    case Picture::Diamond:
    case Picture::Cash:
    case Picture::Coin:
    case Picture::Star:
    case Picture::StarEmpty:
    case Picture::Smiley:
    case Picture::SadFace:
    case Picture::Lock:
    case Picture::Plus:
    case Picture::Minus:
    case Picture::Heart:
    case Picture::Figure:
      return PaintObject(picture, variant, p, pixel);
    case Picture::ColourMark:
      // The variant comes straight from the name and can be as large as 999999, so it is clamped
      // before the cast: "colourmark9" draws shape 4.
      return PaintColourShape(static_cast<ColourShape>(std::clamp(variant, 0, 4)), p, pixel);
    default:
      return PaintIcon(picture, p, pixel);
  }
}

// Each Paint goes over the ones before it, so the order of calls is the stacking order. A picture
// that is not a frame returns the layers with nothing painted.
Color PaintFrame(Picture picture, Vec2 p, float pixel) {
  sdf::Layers layers(pixel);
  const float shade = 0.5f + 0.5f * p.y;  // 0 at the bottom, 1 at the top
  switch (picture) {
    case Picture::Solid:
      // Returned before any shape is drawn, so the white reaches the very edge of the square.
      return colors::kWhite;
    case Picture::RoundedSquare:
      layers.Paint(sdf::Box(p, {0, 0}, {0.97f, 0.97f}, 0.36f), colors::kWhite);
      break;
    case Picture::Panel: {
      // A soft lip along the bottom edge, a faint light from above.
      layers.Paint(sdf::Box(p, {0, 0}, {0.97f, 0.97f}, 0.36f), {0.78f, 0.8f, 0.86f, 1});
      const Color face(Vec3(0.93f + 0.07f * shade), 1);
      // The face spans y from -0.91 to 0.97 over a base from -0.97 to 0.97: the tops meet, and
      // 0.06 of the darker base shows below as the lip.
      layers.Paint(sdf::Box(p, {0, 0.03f}, {0.97f, 0.94f}, 0.36f), face);
      break;
    }
    case Picture::Button: {
      layers.Paint(sdf::Box(p, {0, 0}, {0.97f, 0.97f}, 0.42f), {0.62f, 0.64f, 0.7f, 1});
      // The same construction as the panel with a thicker lip: the face starts at -0.81, which
      // leaves 0.16 of the base in view.
      layers.Paint(sdf::Box(p, {0, 0.08f}, {0.97f, 0.89f}, 0.42f),
                   Color(Vec3(0.9f + 0.1f * shade), 1));
      // A gloss band over the upper half.
      const float gloss = sdf::Box(p, {0, 0.5f}, {0.8f, 0.3f}, 0.28f);
      // Six pixel widths instead of one give the band a soft edge, and the 0.35 alpha lets the
      // face's shading show through.
      layers.Blend({1, 1, 1, 0.35f}, sdf::Coverage(gloss, pixel * 6));
      break;
    }
    case Picture::Bar:
      layers.Paint(sdf::Box(p, {0, 0}, {0.98f, 0.98f}, 0.97f), Color(Vec3(0.9f + 0.1f * shade), 1));
      break;
    case Picture::Circle:
      layers.Paint(sdf::Circle(p, {0, 0}, 0.97f), Color(Vec3(0.88f + 0.12f * shade), 1));
      break;
    default:
      break;
  }
  return layers.Result();
}

}  // namespace thumparo

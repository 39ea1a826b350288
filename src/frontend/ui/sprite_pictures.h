// The pictures the sprite painter knows, and how a sprite's name picks one. Names are read
// loosely: case, spaces, '_' and '-' do not matter, a trailing number picks a variant
// ("smiley3"), and a few words mean the same picture ("gem" is a diamond, "mute" a crossed
// speaker). Each picture is a colour at every point p of the square [-1, 1]² (y up).
#pragma once

#include <string_view>

#include "platform/math/math.h"

namespace thumparo {

enum class Picture {
  Solid,  // a plain white square: an image without a picture of its own
  RoundedSquare,
  Panel,
  Button,
  Bar,
  Circle,
  Hand,
  Crown,
  Diamond,
  Cash,
  Coin,
  Star,
  StarEmpty,
  Smiley,
  SadFace,
  Lock,
  Sound,
  SoundOff,
  Music,
  MusicOff,
  Haptics,
  HapticsOff,
  Pause,
  Play,
  Plus,
  Minus,
  Close,
  Check,
  ArrowRight,
  ArrowLeft,
  Home,
  Retry,
  Gear,
  Heart,
  Figure,
  ColourMark,  // the colour shape of the variant's number (platform/render/colour_mark.h)
};

struct PictureChoice {
  Picture picture = Picture::RoundedSquare;
  int variant = 0;  // the trailing number of the name, 0 without one
  bool known = false;
};

PictureChoice ChoosePicture(std::string_view spriteName);

// The share on each side kept unstretched, for pictures with round corners that stretch.
float PictureSliceBorder(Picture picture);

// The picture's colour (straight alpha) at p; `pixel` is one pixel's width in p units.
Color PaintPicture(Picture picture, int variant, Vec2 p, float pixel);

// The frames (panels, buttons, bars) and the game's objects and icons, one file each.
Color PaintFrame(Picture picture, Vec2 p, float pixel);
Color PaintObject(Picture picture, int variant, Vec2 p, float pixel);
Color PaintIcon(Picture picture, Vec2 p, float pixel);

}  // namespace thumparo

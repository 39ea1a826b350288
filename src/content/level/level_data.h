// A level as its file describes it: the environment choices, the thresholds and rates, and the
// ordered pieces of the track. Read by LoadLevelFile, built into a scene by the level builder.
// Positions are world units: x across the track (the player is held within ±7.5), z along it.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/math/math.h"

namespace thumparo {

inline constexpr int kLevelSchemaVersion = 1;

struct SkyColors {
  Color top;
  Color bottom;
};

struct LevelEnvironment {
  // Parallel lists: sky i goes with fog colour i and water texture i.
  std::vector<SkyColors> skies;
  std::vector<Color> fogColors;
  std::vector<std::string> waterTextures;  // names of generated water textures
  SkyColors rainbowSky;
  Color rainbowFog;
  std::string rainbowWater;
};

struct PlayerRates {
  float increaseRate = 0.25f;  // growth step per axis
  float mulRate = 1.0f;        // health per unit of size length
  float damageRate = 0.5f;     // health one boss hit removes
  float speed = 900.0f;        // steering: x moves by the drag (screen widths) x speed x frame time
};

struct BossSettings {
  float scale = 2.0f;
  float mulRate = 1.0f;
  float damageRate = 0.4f;  // health one of the player's hits removes
};

enum class CrowdLayout { Row, Column, Block, Zigzag };

struct CrowdPiece {
  std::string color;  // "Green", "Pink" or "Yellow"
  int count = 1;
  CrowdLayout layout = CrowdLayout::Row;
  float spacing = 2.0f;
  int columns = 3;  // for blocks
};

struct GatePiece {
  std::string color;
  float width = 15.0f;
};

struct DiamondPiece {
  int count = 1;
  CrowdLayout layout = CrowdLayout::Column;
  float spacing = 3.0f;
};

struct WallPiece {
  float width = 6.0f;
  int rows = 3;
};

struct LavaPiece {
  float width = 6.0f;
  float length = 10.0f;
};

struct ButtonPiece {
  float gateZ = 20.0f;      // where the two-leaf gate stands, relative to the button
  float gateWidth = 15.0f;  // span of the closed gate
};

struct SwingingPiece {
  float length = 7.0f;  // of the swinging bar
};

struct SlidingPiece {
  float width = 4.0f;  // of the sliding block
};

struct SpinningPiece {
  float length = 10.0f;  // of the spinning bar
};

struct RotatorPiece {
  float speed = 90.0f;  // degrees per second; negative turns the other way
  float length = 8.0f;
  bool deadly = true;  // a spinning blade, or only decoration
};

struct WaterPiece {
  float width = 40.0f;
  float length = 60.0f;
};

struct CameraPiece {
  bool switchOn = true;  // the "Cube_1" trigger switches the second camera set-up on
};

// Ramps and steps are the floor itself: they span the whole track.
struct RampPiece {
  float length = 20.0f;
  float rise = 4.0f;  // height gained over the length (negative goes down)
};

struct StepPiece {
  float height = 0.5f;  // up (or down, when negative) from the ground around it; at most 0.9
  float length = 10.0f;
};

struct StopPointPiece {};
struct FinishPiece {};

using PieceSettings =
    std::variant<CrowdPiece, GatePiece, DiamondPiece, WallPiece, LavaPiece, ButtonPiece,
                 SwingingPiece, SlidingPiece, SpinningPiece, RotatorPiece, WaterPiece, CameraPiece,
                 RampPiece, StepPiece, StopPointPiece, FinishPiece>;

struct TrackPiece {
  float x = 0;
  float z = 0;
  PieceSettings settings;
};

struct LevelData {
  std::string file;  // where it was read from, for messages
  std::string title;
  LevelEnvironment environment;
  int toObtainCrown = 5;
  int totalCollectablePartner = 20;
  int toObtainPowerUp = 10;
  bool isSpecialLevel = false;
  PlayerRates player;
  BossSettings boss;
  std::vector<TrackPiece> pieces;
};

// The name a piece has in level files ("crowd", "gate", …).
const char* PieceTypeName(const PieceSettings& settings);

}  // namespace thumparo

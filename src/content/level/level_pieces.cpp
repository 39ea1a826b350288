// The track of a level file: each piece's fields and the rules that keep the track playable.
#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>

#include "content/level/crowd_span.h"
#include "content/level/level_fields.h"
#include "content/level/level_file.h"
#include "foundation/colour_names.h"
#include "platform/data/json_reader.h"
#include "platform/data/text_escape.h"

namespace thumparo {
namespace level_fields {

namespace {

// Caps the count of crowds and of diamonds alike. A crowd at this cap weighs 400 objects in
// ObjectsOf and a diamond piece 600, so the running total in ReadPieces limits a level further.
constexpr int kMaxCount = 200;
constexpr float kMaxStepHeight = 0.9f;

// Matches the name exactly, so "pink" is refused where "Pink" passes. No return follows the last
// line, so this relies on Fail not coming back, as do Layout and ReadPiece.
std::string ColorName(JsonReader& reader, std::string_view key) {
  std::string name = reader.String(key);
  for (std::string_view known : colours::kAll)
    if (name == known) return name;
  reader.Fail(key, "must be Green, Pink or Yellow, got " + Quoted(name));
}

// Only an absent layout gives the fallback, which is a row for crowds and a column for diamonds. A
// name that is present but not one of the four fails instead of falling back.
CrowdLayout Layout(JsonReader& reader, CrowdLayout fallback) {
  if (!reader.Has("layout")) {
    reader.String("layout", "");
    return fallback;
  }
  const std::string name = reader.String("layout");
  if (name == "row") return CrowdLayout::Row;
  if (name == "column") return CrowdLayout::Column;
  if (name == "block") return CrowdLayout::Block;
  if (name == "zigzag") return CrowdLayout::Zigzag;
  reader.Fail("layout", "must be row, column, block or zigzag, got " + Quoted(name));
}

// The span lies evenly about x, so testing the side x leans to covers both edges. A wall 6 wide at
// x 4.5 reaches 4.5 + 3 = 7.5 and passes; at x 5 it reaches 8 and fails. The small tolerance keeps
// float rounding from refusing a piece that ends right on the edge.
void CheckInsideTrack(JsonReader& reader, float x, float halfSpan, const char* what) {
  if (std::abs(x) + halfSpan > kTrackHalfWidth + 1e-4f)
    reader.Fail("x", std::string(what) + " reaches beyond the track's edge (x from -7.5 to 7.5)");
}

// Reads the fields that belong to one type and returns them as that type's settings. The caller
// has already read x, which is needed here only for the edge check. In the range calls the first
// number stands in for an absent field, and the next two are the lowest and highest values
// accepted.
PieceSettings ReadPiece(JsonReader& reader, const std::string& type, float x) {
  if (type == "crowd") {
    CrowdPiece piece;
    piece.color = ColorName(reader, "color");
    piece.count = RangedInt(reader, "count", 1, 1, kMaxCount);
    piece.layout = Layout(reader, CrowdLayout::Row);
    piece.spacing = Ranged(reader, "spacing", 2.0f, 0.5f, 10.0f);
    piece.columns = RangedInt(reader, "columns", 3, 1, 10);
    // Comes after the four reads above, since layout, count, spacing and columns together decide
    // how wide the crowd stands.
    CheckInsideTrack(reader, x, HalfSpan(piece.layout, piece.count, piece.spacing, piece.columns),
                     "the crowd");
    return piece;
  }
  if (type == "gate") {
    GatePiece piece;
    piece.color = ColorName(reader, "color");
    // The default of 15 is the full track, from -7.5 to 7.5. Gates may be wider than that, so they
    // get no edge check.
    piece.width = Ranged(reader, "width", 15.0f, 1.0f, 30.0f);
    return piece;
  }
  if (type == "diamonds") {
    DiamondPiece piece;
    piece.count = RangedInt(reader, "count", 1, 1, kMaxCount);
    piece.layout = Layout(reader, CrowdLayout::Column);
    piece.spacing = Ranged(reader, "spacing", 3.0f, 0.5f, 10.0f);
    // Diamonds have no columns field, so the width is worked out with a fixed 3, the same number a
    // crowd has by default.
    CheckInsideTrack(reader, x, HalfSpan(piece.layout, piece.count, piece.spacing, 3),
                     "the diamonds");
    return piece;
  }
  if (type == "wall") {
    WallPiece piece;
    piece.width = Ranged(reader, "width", 6.0f, 1.0f, 15.0f);
    piece.rows = RangedInt(reader, "rows", 3, 1, 8);
    // The width is the whole wall, so half of it lies to each side of x. At the widest, 15, only x
    // 0 fits.
    CheckInsideTrack(reader, x, piece.width / 2, "the wall");
    return piece;
  }
  if (type == "lava") {
    LavaPiece piece;
    piece.width = Ranged(reader, "width", 6.0f, 1.0f, 15.0f);
    piece.length = Ranged(reader, "length", 10.0f, 1.0f, 100.0f);
    CheckInsideTrack(reader, x, piece.width / 2, "the lava");
    return piece;
  }
  if (type == "button") {
    ButtonPiece piece;
    piece.gateZ = Ranged(reader, "gateZ", 20.0f, 5.0f, 100.0f);
    piece.gateWidth = Ranged(reader, "gateWidth", 15.0f, 4.0f, 30.0f);
    // Checks the button alone, as one unit to each side of x, which keeps x within 6.5 of the
    // middle. The width of its gate plays no part.
    CheckInsideTrack(reader, x, 1.0f, "the button");
    return piece;
  }
  if (type == "swinging") return SwingingPiece{Ranged(reader, "length", 7.0f, 1.0f, 15.0f)};
  if (type == "sliding") return SlidingPiece{Ranged(reader, "width", 4.0f, 0.5f, 8.0f)};
  if (type == "spinning") return SpinningPiece{Ranged(reader, "length", 10.0f, 1.0f, 20.0f)};
  if (type == "rotator") {
    RotatorPiece piece;
    piece.speed = Ranged(reader, "speed", 90.0f, -720.0f, 720.0f);
    piece.length = Ranged(reader, "length", 8.0f, 1.0f, 20.0f);
    piece.deadly = reader.Bool("deadly", true);
    return piece;
  }
  if (type == "water") {
    WaterPiece piece;
    piece.width = Ranged(reader, "width", 40.0f, 1.0f, 400.0f);
    piece.length = Ranged(reader, "length", 60.0f, 1.0f, 1000.0f);
    return piece;
  }
  if (type == "camera") return CameraPiece{reader.Bool("switchOn", true)};
  if (type == "ramp") {
    RampPiece piece;
    piece.length = Ranged(reader, "length", 20.0f, 2.0f, 200.0f);
    piece.rise = Ranged(reader, "rise", 4.0f, -50.0f, 50.0f);
    // The absolute value holds descents to the same limit. A ramp 20 long may rise or fall by up
    // to 20, exactly 45 degrees, so the full range of 50 needs a length of at least 50.
    if (std::abs(piece.rise) > piece.length) reader.Fail("rise", "is steeper than 45 degrees");
    return piece;
  }
  if (type == "step") {
    StepPiece piece;
    // The ground ray reaches one unit above the feet: a higher edge could not be climbed.
    piece.height = Ranged(reader, "height", 0.5f, -kMaxStepHeight, kMaxStepHeight);
    piece.length = Ranged(reader, "length", 10.0f, 1.0f, 200.0f);
    return piece;
  }
  if (type == "stopPoint") return StopPointPiece{};
  if (type == "finish") return FinishPiece{};
  reader.Fail("type", "unknown piece type " + Quoted(type) +
                          " (known: crowd, gate, diamonds, wall, lava, button, swinging, sliding, "
                          "spinning, rotator, water, camera, ramp, step, stopPoint, finish)");
}

// Where a ramp or a step ends along the track, or nothing for other pieces.
std::optional<float> GroundEnd(const TrackPiece& piece) {
  // Both lengths run forward from the piece's z: a step at z 40 with length 10 ends at z 50.
  if (const auto* ramp = std::get_if<RampPiece>(&piece.settings)) return piece.z + ramp->length;
  if (const auto* step = std::get_if<StepPiece>(&piece.settings)) return piece.z + step->length;
  return std::nullopt;
}

// How far behind its z a piece's first trigger begins, or nothing for a piece with none.
std::optional<float> TriggerReachBehind(const PieceSettings& settings) {
  // The distances are taken off the piece's z in ReadPieces, so a spinning bar of length 10 counts
  // from 5 before its z. The last branch takes whatever is not named above it, so a new piece type
  // with a trigger needs its own branch here or it skips the check on first contacts.
  return std::visit(
      [](const auto& piece) -> std::optional<float> {
        using Piece = std::decay_t<decltype(piece)>;
        if constexpr (std::is_same_v<Piece, CrowdPiece> || std::is_same_v<Piece, DiamondPiece>)
          return 0.6f;
        else if constexpr (std::is_same_v<Piece, GatePiece>)
          return 0.3f;
        else if constexpr (std::is_same_v<Piece, WallPiece>)
          return 0.4f;
        else if constexpr (std::is_same_v<Piece, LavaPiece>)
          return 0.0f;
        else if constexpr (std::is_same_v<Piece, ButtonPiece>)
          return 1.2f;
        else if constexpr (std::is_same_v<Piece, SwingingPiece> ||
                           std::is_same_v<Piece, SlidingPiece>)
          return 0.8f;
        else if constexpr (std::is_same_v<Piece, SpinningPiece>)
          return piece.length / 2;  // the bar turns about the vertical
        else if constexpr (std::is_same_v<Piece, RotatorPiece>)
          return piece.deadly ? std::optional<float>(piece.length / 2) : std::nullopt;
        else if constexpr (std::is_same_v<Piece, CameraPiece> ||
                           std::is_same_v<Piece, StopPointPiece> ||
                           std::is_same_v<Piece, FinishPiece>)
          return 0.5f;
        else
          return std::nullopt;  // water, ramps and steps
      },
      settings);
}

// Pieces that span the whole track, where an x would mislead.
bool SpansTheTrack(const std::string& type) {
  return type == "camera" || type == "stopPoint" || type == "finish" || type == "ramp" ||
         type == "step";
}

}  // namespace

// Goes through the pieces once, in file order, carrying along what earlier pieces settled: the
// last z, the end of the last ramp or step, the camera state, the stop point and the object total.
// Each rule therefore looks only backwards, and a failure is reported on the piece that breaks it.
std::vector<TrackPiece> ReadPieces(JsonReader& level, bool special) {
  std::vector<TrackPiece> pieces;
  auto readers = level.ObjectArray("pieces");
  // Far below the lowest z allowed, -50, so the first piece passes the order check, and the ground
  // check with the same start value.
  float lastZ = -1e9f;
  float groundFreeFrom = -1e9f;  // where the last ramp or step ends
  bool secondCameraOn = false;
  std::optional<float> stopZ;
  int finishes = 0;
  int64_t objects = 0;
  for (auto& reader : readers) {
    TrackPiece piece;
    const std::string type = reader.String("type");
    piece.z = Ranged(reader, "z", -50.0f, 5000.0f);
    if ((type == "ramp" || type == "step") && !special)
      reader.Fail("type", type + " pieces belong to special levels (\"isSpecialLevel\": true)");
    // x is read below for every type, so RejectUnknownFields would not catch it on these pieces.
    if (SpansTheTrack(type) && reader.Has("x"))
      reader.Fail("x", "a " + type + " piece spans the whole track; x has no effect on it");
    if ((type == "ramp" || type == "step") && reader.Has("width"))
      reader.Fail("width", type + " pieces span the whole track; width has no effect on them");
    const bool offTrack = type == "water";
    // Water may lie up to 500 units to the side, while other pieces keep their x on the track.
    piece.x = offTrack ? Ranged(reader, "x", 0.0f, -500.0f, 500.0f)
                       : Ranged(reader, "x", 0.0f, -kTrackHalfWidth, kTrackHalfWidth);
    // Equal z is accepted, so pieces can stand side by side.
    if (piece.z < lastZ) reader.Fail("z", "pieces must come in track order (z never decreasing)");
    if ((stopZ || finishes > 0) && type != "stopPoint" && type != "finish" && type != "water")
      reader.Fail("type", "only water may follow the stop point and the finish");
    // Has to precede the checks below, which use the lengths and switches read here.
    piece.settings = ReadPiece(reader, type, piece.x);
    if ((type == "stopPoint" || type == "finish") && piece.z <= kPlayerStartZ)
      reader.Fail("z", "the " + type + " must lie ahead of the player's start (z above " +
                           Number(kPlayerStartZ) + ")");
    if (const auto behind = TriggerReachBehind(piece.settings);
        behind && piece.z - *behind < kFirstContactsFrom)
      reader.Fail("z",
                  "lies within the player's reach in its first 0.2 s, before its contacts "
                  "count: a " +
                      type + " piece must start at z " + Number(kFirstContactsFrom + *behind) +
                      " or beyond");
    // Starting exactly at the previous end is fine: after a ramp from z 10 with length 20, the
    // next step may begin at 30 but not at 29. Since stretches cannot overlap and lengths are
    // positive, the latest end is also the farthest, and one number is enough.
    if (const auto end = GroundEnd(piece)) {
      if (piece.z < groundFreeFrom)
        reader.Fail("z", "starts before the ramp or step in front of it ends (at z " +
                             Number(groundFreeFrom) + ")");
      groundFreeFrom = *end;
    }
    // The last camera piece before the stop point decides, however often the camera was switched.
    if (const auto* camera = std::get_if<CameraPiece>(&piece.settings))
      secondCameraOn = camera->switchOn;
    if (type == "stopPoint") {
      // The fight is level ground, and the flight to the fight view needs the first camera.
      if (piece.z < groundFreeFrom)
        reader.Fail("z",
                    "the ground must be level from the stop point on (a ramp or step ends at "
                    "z " +
                        Number(groundFreeFrom) + ")");
      if (secondCameraOn)
        reader.Fail("type",
                    "a camera piece with \"switchOn\": false must switch the second "
                    "camera off before the stop point");
      if (stopZ) reader.Fail("type", "a level has one stop point");
      stopZ = piece.z;
    }
    if (type == "finish") {
      // Also guards the reading of *stopZ below, which needs a value.
      if (!stopZ) reader.Fail("type", "the finish comes after the stop point");
      if (++finishes > 1) reader.Fail("type", "a level has one finish");
      // Track order already rules out a finish before the stop point, so what this adds is
      // refusing one at the same z.
      if (piece.z <= *stopZ)
        reader.Fail("z", "the finish must lie beyond the stop point (z " + Number(*stopZ) + ")");
    }
    // Stays after the last read of the piece's fields, so that all the fields its type uses have
    // been asked for.
    reader.RejectUnknownFields();
    objects += ObjectsOf(piece);
    if (objects > kMaxLevelObjects)
      reader.Fail("", "the pieces up to this one make " + std::to_string(objects) +
                          " objects; a level may have at most " + std::to_string(kMaxLevelObjects));
    lastZ = piece.z;
    pieces.push_back(std::move(piece));
  }
  // Only the end of the list shows that one is absent, so the failure goes to the level's own
  // reader, not to a piece.
  if (!stopZ) level.Fail("pieces", "the track needs a stopPoint");
  if (finishes == 0) level.Fail("pieces", "the track needs a finish");
  return pieces;
}

}  // namespace level_fields

// The weight of a piece against kMaxLevelObjects. A wall 6 wide with 3 rows has 5 bricks a row and
// counts 1 + 2 * 3 * 5 = 31. Widening to 64 bits comes before the multiplication. A type without a
// branch falls to the last one and counts 2, so a change in what a piece builds must be matched
// here.
int64_t ObjectsOf(const TrackPiece& piece) {
  return std::visit(
      [](const auto& settings) -> int64_t {
        using Piece = std::decay_t<decltype(settings)>;
        if constexpr (std::is_same_v<Piece, CrowdPiece>)
          return 2 * int64_t{settings.count};  // a member and its model
        else if constexpr (std::is_same_v<Piece, DiamondPiece>)
          return 3 * int64_t{settings.count};  // a diamond, its burst and its gem
        else if constexpr (std::is_same_v<Piece, WallPiece>)
          return 1 + 2 * int64_t{settings.rows} * BricksPerRow(settings.width);
        else if constexpr (std::is_same_v<Piece, GatePiece>)
          return 5;
        else if constexpr (std::is_same_v<Piece, ButtonPiece>)
          return 10;
        else if constexpr (std::is_same_v<Piece, SwingingPiece>)
          return 8;
        else if constexpr (std::is_same_v<Piece, SpinningPiece> ||
                           std::is_same_v<Piece, RotatorPiece>)
          return 4;
        else if constexpr (std::is_same_v<Piece, RampPiece> || std::is_same_v<Piece, StepPiece>)
          return 8;  // the two stretches of floor they add
        else if constexpr (std::is_same_v<Piece, FinishPiece>)
          return 31;  // the line and its chequers
        else if constexpr (std::is_same_v<Piece, CameraPiece> ||
                           std::is_same_v<Piece, StopPointPiece>)
          return 1;
        else
          return 2;  // lava, sliding block, water
      },
      piece.settings);
}

// One brick for about 1.2 units of width, rounded to the nearest whole number: a wall 4 wide gives
// 3.33, so 3 bricks. The lower bound keeps a very narrow width from giving none.
int BricksPerRow(float wallWidth) {
  return std::max(1, static_cast<int>(std::lround(wallWidth / 1.2f)));
}

}  // namespace thumparo

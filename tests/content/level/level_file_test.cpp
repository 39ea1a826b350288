/*
 * Checks what the level parser reads from a small valid level and how it refuses a spoiled one.
 * Most tests start from a fresh copy of that level and spoil one thing: a field in the JSON tree,
 * the text written to disk, or the whole list of pieces. The result goes through ParseLevel,
 * LoadLevelFile or ParseJsonText, and the FormatError that comes back must carry the expected
 * words. The tables of cases name pieces by their index, so they hang together with the order of
 * pieces in the small level.
 */
#include "content/level/level_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/data/json_reader.h"
#include "support/temp_dir.h"

namespace thumparo {
namespace {

// The tables below count on these indices: 0 crowd, 1 gate, 2 diamonds, 3 stop point, 4 finish.
// Inserting or moving a piece here shifts the paths and messages of many rows. Each call parses
// the text anew, so a test may change its copy freely.
nlohmann::json SmallLevel() {
  return nlohmann::json::parse(R"({
    "schemaVersion": 1,
    "environment": {
      "skies": [{"top": "#4FA8FF", "bottom": "#DDF1FF"}],
      "fogColors": ["#CFE8FF"],
      "waterTextures": ["lagoon"],
      "rainbow": {"sky": {"top": "#FF66CC", "bottom": "#66FFFF"}, "fogColor": "#FFD0F0",
                  "waterTexture": "rainbow"}
    },
    "thresholds": {"toObtainCrown": 3, "totalCollectablePartner": 10, "toObtainPowerUp": 5},
    "pieces": [
      {"type": "crowd", "z": 20, "color": "Pink", "count": 3, "layout": "row"},
      {"type": "gate", "z": 40, "color": "Green"},
      {"type": "diamonds", "z": 50, "x": 3, "count": 4},
      {"type": "stopPoint", "z": 90},
      {"type": "finish", "z": 100}
    ]
  })");
}

TEST(LevelFileTest, ReadsASmallLevel) {
  const LevelData level = ParseLevel(SmallLevel(), "small.json");
  ASSERT_EQ(level.pieces.size(), 5u);
  // std::get throws if the variant holds another kind of piece, so this line also checks that
  // "crowd" became a CrowdPiece.
  const auto& crowd = std::get<CrowdPiece>(level.pieces[0].settings);
  EXPECT_EQ(crowd.color, "Pink");
  EXPECT_EQ(crowd.count, 3);
  EXPECT_FLOAT_EQ(level.pieces[2].x, 3.0f);
  EXPECT_EQ(level.toObtainPowerUp, 5);
  // The first two hex digits of "#4FA8FF" are the red channel: 4F is 79, and 79 / 255 is about
  // 0.31.
  EXPECT_FLOAT_EQ(level.environment.skies[0].top.r, 0x4F / 255.0f);
  EXPECT_FLOAT_EQ(level.player.increaseRate, 0.25f) << "rates not given keep their defaults";
}

struct BadLevel {
  std::string pointer;   // where to change the small level (a JSON pointer)
  // Since null stands for removal, a row cannot put a literal JSON null into the level.
  nlohmann::json value;  // null removes the field
  std::string message;   // what the one-line error must say
};

// gtest finds this by overload and prints the row with it when a case fails.
void PrintTo(const BadLevel& bad, std::ostream* out) {
  *out << bad.pointer << " = " << bad.value;
}

class BadLevelTest : public ::testing::TestWithParam<BadLevel> {};

TEST_P(BadLevelTest, OneLineNamesTheFileThePieceAndTheField) {
  nlohmann::json json = SmallLevel();
  const nlohmann::json::json_pointer pointer(GetParam().pointer);
  // Erasing by key works on objects alone, so a row with null must point at a named field, not at
  // a list element. Assigning through a pointer creates a member that is not there yet, which is
  // how rows such as "/bosss" add an unknown field.
  if (GetParam().value.is_null())
    json[pointer.parent_pointer()].erase(pointer.back());
  else
    json[pointer] = GetParam().value;
  // Reaching FAIL means the parser took the spoiled level. An exception of another type is not
  // caught here, and gtest reports it as a failure too.
  try {
    ParseLevel(json, "levels/7.json");
    FAIL() << "accepted";
  } catch (const FormatError& e) {
    const std::string message = e.what();
    // rfind with position 0 can match at the very start alone, so this asks whether the message
    // begins with the file name.
    EXPECT_EQ(message.rfind("levels/7.json: ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
  }
}

// Several rows break more than one rule and so pin down which error comes first. A stop point
// turned into a gate leaves the track without a stop point, yet the missing colour is what gets
// reported. Diamonds moved to z 10 stand behind the gate at z 40 and so are out of order. In the
// rows with control characters the message must show them escaped: the line break in the colour
// comes out as a backslash and an n, which keeps the error on one line.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadLevelTest,
    ::testing::Values(
        BadLevel{"/schemaVersion", 2, "schemaVersion: version 2 is newer"},
        BadLevel{"/schemaVersion", nullptr, "schemaVersion: missing"},
        BadLevel{"/pieces/0/color", "Blue", "pieces[0].color: must be Green, Pink or Yellow"},
        BadLevel{"/pieces/0/count", 0, "pieces[0].count: must be from 1"},
        BadLevel{"/pieces/0/count", "3", "pieces[0].count: expected an integer"},
        BadLevel{"/pieces/0/layout", "circle", "pieces[0].layout"},
        BadLevel{"/pieces/0/count", 12, "pieces[0].x: the crowd reaches beyond the track"},
        BadLevel{"/pieces/1/colour", "Green", "pieces[1].colour: unknown field"},
        BadLevel{"/pieces/2/type", "ruby", "pieces[2].type: unknown piece type \"ruby\""},
        BadLevel{"/pieces/2/z", 10, "pieces[2].z: pieces must come in track order"},
        BadLevel{"/pieces/2/x", 9, "pieces[2].x: must be from -7.5 to 7.5"},
        BadLevel{"/pieces/2/type", "ramp", "pieces[2].type: ramp pieces belong to special levels"},
        BadLevel{"/pieces/3/type", "gate", "pieces[3].color: missing"},
        BadLevel{"/pieces/4/type", "stopPoint", "pieces[4].type: a level has one stop point"},
        BadLevel{"/environment/fogColors", nlohmann::json::array(),
                 "environment.fogColors: needs a fog"},
        BadLevel{"/environment/waterTextures/0", "lava", "unknown water texture \"lava\""},
        BadLevel{"/environment/skies/0/top", "#12345", "environment.skies[0].top"},
        BadLevel{"/thresholds/toObtainCrown", -1, "thresholds.toObtainCrown"},
        BadLevel{"/player", nlohmann::json{{"speed", 0}}, "player.speed"},
        BadLevel{"/bosss", nlohmann::json::object(), "bosss: unknown field"},
        BadLevel{"/pieces/0/z", nullptr, "pieces[0].z: missing"},
        BadLevel{"/pieces/3/x", 2, "pieces[3].x: a stopPoint piece spans the whole track"},
        BadLevel{"/pieces/4/x", -1, "pieces[4].x: a finish piece spans the whole track"},
        BadLevel{"/pieces/0/color", "Bl\nue\u001b[2J",
                 "pieces[0].color: must be Green, Pink or Yellow, got \"Bl\\nue\\u001b[2J\""},
        BadLevel{"/pieces/0/\u0007bell", 1, "pieces[0].\\u0007bell: unknown field"}));

TEST(LevelFileTest, TheTrackNeedsAStopPointAndAFinish) {
  nlohmann::json json = SmallLevel();
  // Works from the back, so that index 3 still names the stop point after the finish is gone. The
  // first parse lacks the finish, the second lacks both.
  json["pieces"].erase(4);
  EXPECT_THROW(ParseLevel(json, "x.json"), FormatError);
  json["pieces"].erase(3);
  EXPECT_THROW(ParseLevel(json, "x.json"), FormatError);
}

// Files that cannot be read as levels at all: one line naming the file, whatever they hold.
struct BadFile {
  const char* name;
  // Puts something at the given path before the load: a file, a folder or, for the missing file,
  // nothing.
  std::function<void(const std::filesystem::path&)> make;
  const char* message;
};

void PrintTo(const BadFile& bad, std::ostream* out) {
  *out << bad.name;
}

class BadFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFileTest, IsOneLineNamingTheFile) {
  testing::TempDir dir;
  const auto file = dir / "level.json";
  GetParam().make(file);
  try {
    LoadLevelFile(file);
    FAIL() << "accepted";
  } catch (const FormatError& e) {
    const std::string message = e.what();
    // The check ends at the colon, without a space, because a position in the text may follow the
    // name, as in "levels/3.json:3:".
    EXPECT_EQ(message.rfind(file.string() + ":", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
    // The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 text, would turn
    // negative and fail the comparison.
    for (const char c : message) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << message;
  }
}

// The small level as text, with `from` changed to `to`.
std::function<void(const std::filesystem::path&)> SmallLevelWith(std::string from, std::string to) {
  // The change is made in the text because the JSON tree cannot carry these faults: 1e999 does not
  // fit a double, and dump would escape a raw control character. The strings are captured by
  // value, since the function runs long after the table that made it.
  return [from, to](const std::filesystem::path& file) {
    // dump writes no spaces after colons or commas, so `from` must be spelled the same way, as in
    // "z":20.
    std::string text = SmallLevel().dump();
    const auto at = text.find(from);
    // A failed ASSERT leaves this lambda and not the test. No file is written then, and the load
    // that follows complains of a missing one.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the load.
    std::ofstream(file) << text;
  };
}

// The largest double is about 1.8e308, so 1e400 and 1e999 are valid JSON but out of range, and the
// message must quote the number as written. The escaped control character in a field name is
// decoded on reading and must be escaped again in the message. The last argument names each test
// after its row, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    ::testing::Values(
        BadFile{"NumberTooLarge", SmallLevelWith("\"z\":20", "\"z\":1e999"),
                ": pieces[0].z: number out of range (1e999)"},
        BadFile{"NumberTooLargeInAList",
                SmallLevelWith("\"top\":\"#4FA8FF\"", "\"top\":[-1e999,0,0]"),
                ": environment.skies[0].top[0]: number out of range (-1e999)"},
        BadFile{"NumberTooLargeAlone",
                [](const std::filesystem::path& f) { std::ofstream(f) << "1e400"; },
                ": top level: number out of range (1e400)"},
        BadFile{
            "ControlCharacterInAString",
            SmallLevelWith("\"schemaVersion\":1", "\"schemaVersion\":1,\"title\":\"a\x01\x1b[2J"),
            "not valid JSON"},
        BadFile{"ControlCharacterInTheFieldOfATooLargeNumber",
                SmallLevelWith("\"schemaVersion\":1", "\"schemaVersion\":1,\"t\\u001b[2J\":1e999"),
                ": t\\u001b[2J: number out of range (1e999)"},
        BadFile{"Folder",
                [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
                ": is a folder, not a file"},
        BadFile{"TooLong",
                [](const std::filesystem::path& f) {
                  // Leading spaces are allowed in JSON, so the length is the one thing wrong with
                  // this file: the limit in spaces, then a valid level.
                  std::ofstream(f) << std::string(kMaxLevelFileBytes, ' ') << SmallLevel().dump();
                },
                "bytes long; files of at most 1048576 bytes are read"},
        BadFile{"Missing", [](const std::filesystem::path&) {},
                ": cannot be read (No such file or directory)"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(LevelFileTest, BrokenJsonNamesTheLine) {
  try {
    // The bare word stands on the third line of the text, hence the 3 after the file name.
    ParseJsonText("{\n  \"schemaVersion\": 1,\n  oops\n}", "levels/3.json");
    FAIL();
  } catch (const FormatError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("levels/3.json:3:", 0), 0u) << e.what();
  }
}

}  // namespace
}  // namespace thumparo

namespace thumparo {
namespace {

// The special level's ground and the camera set-ups must leave the fight reachable.
struct BadTrack {
  const char* name;
  nlohmann::json pieces;  // before the stop point at z 90 and the finish at z 100
  const char* message;
};

void PrintTo(const BadTrack& bad, std::ostream* out) {
  *out << bad.name;
}

class BadTrackTest : public ::testing::TestWithParam<BadTrack> {};

TEST_P(BadTrackTest, IsRefusedWithOneLineNamingThePiece) {
  nlohmann::json json = SmallLevel();
  // Ramps and steps are refused in an ordinary level, which would hide the error a row is after.
  json["isSpecialLevel"] = true;
  nlohmann::json pieces = GetParam().pieces;
  // The stop point comes right after the row's own pieces, so its index is their count: 1 in a row
  // with a single ramp or camera.
  pieces.push_back({{"type", "stopPoint"}, {"z", 90}});
  pieces.push_back({{"type", "finish"}, {"z", 100}});
  json["pieces"] = pieces;
  try {
    ParseLevel(json, "levels/9.json");
    FAIL() << "accepted";
  } catch (const FormatError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// A ramp from z 80 with length 20 ends at 100, past the stop point at 90, and the blame falls on
// the stop point, pieces[1]. A ramp from 20 to 40 has not ended when the step at 30 begins. The
// camera row gives no "switchOn", and again it is the stop point that is reported.
INSTANTIATE_TEST_SUITE_P(
    Tracks, BadTrackTest,
    ::testing::Values(
        BadTrack{"StepTooHighToClimb",
                 {{{"type", "step"}, {"z", 20}, {"height", 1.5}}},
                 "pieces[0].height: must be from -0.9 to 0.9"},
        BadTrack{"RampIntoTheFight",
                 {{{"type", "ramp"}, {"z", 80}, {"length", 20}}},
                 "pieces[1].z: the ground must be level from the stop point on"},
        BadTrack{"OverlappingRamps",
                 {{{"type", "ramp"}, {"z", 20}, {"length", 20}}, {{"type", "step"}, {"z", 30}}},
                 "pieces[1].z: starts before the ramp or step in front of it ends"},
        BadTrack{"SecondCameraLeftOn",
                 {{{"type", "camera"}, {"z", 50}}},
                 "pieces[1].type: a camera piece with \"switchOn\": false must switch"},
        BadTrack{"RampWithAWidth",
                 {{{"type", "ramp"}, {"z", 20}, {"width", 10}}},
                 "pieces[0].width: ramp pieces span the whole track; width has no effect"},
        BadTrack{"StepOffTheMiddle",
                 {{{"type", "step"}, {"z", 20}, {"x", 3}}},
                 "pieces[0].x: a step piece spans the whole track; x has no effect"},
        BadTrack{"CameraOffTheMiddle",
                 {{{"type", "camera"}, {"z", 50}, {"x", 3}}},
                 "pieces[0].x: a camera piece spans the whole track"}));

// The ends of the track and what the player meets first.
struct BadEnd {
  const char* name;
  nlohmann::json pieces;  // the whole track
  const char* message;
};

void PrintTo(const BadEnd& bad, std::ostream* out) {
  *out << bad.name;
}

class BadEndTest : public ::testing::TestWithParam<BadEnd> {};

TEST_P(BadEndTest, IsRefusedWithOneLineNamingThePiece) {
  nlohmann::json json = SmallLevel();
  json["pieces"] = GetParam().pieces;
  try {
    ParseLevel(json, "levels/9.json");
    FAIL() << "accepted";
  } catch (const FormatError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

nlohmann::json CrowdsOf200(int pieces) {
  nlohmann::json track = nlohmann::json::array();
  // Built to break no rule but the object limit: z rises by 1 per piece, so the order holds, and a
  // column stays one wide. With 60 pieces the last starts at z 79 and reaches 99.5 further, to
  // 178.5, short of the stop point at 200.
  for (int i = 0; i < pieces; ++i)
    track.push_back({{"type", "crowd"},
                     {"z", 20 + i},
                     {"color", "Pink"},
                     {"count", 200},
                     {"layout", "column"},
                     {"spacing", 0.5}});
  track.push_back({{"type", "stopPoint"}, {"z", 200}});
  track.push_back({{"type", "finish"}, {"z", 210}});
  return track;
}

// The finish must lie strictly beyond the stop point, so equal z is refused. The spinning bar is
// centred at z 12, but half its length of 10 reaches back to z 7. Each crowd of 200 counts as 400
// objects: fifty of them make exactly 20000, which is allowed, and the one at index 50 brings the
// sum to 20400.
INSTANTIATE_TEST_SUITE_P(
    Tracks, BadEndTest,
    ::testing::Values(
        BadEnd{"StopPointAtTheStart",
               {{{"type", "stopPoint"}, {"z", 0}}, {{"type", "finish"}, {"z", 10}}},
               "pieces[0].z: the stopPoint must lie ahead of the player's start (z above 0)"},
        BadEnd{"StopPointBehindTheStart",
               {{{"type", "stopPoint"}, {"z", -5}}, {{"type", "finish"}, {"z", 10}}},
               "pieces[0].z: the stopPoint must lie ahead of the player's start"},
        BadEnd{"FinishOnTheStopPoint",
               {{{"type", "stopPoint"}, {"z", 90}}, {{"type", "finish"}, {"z", 90}}},
               "pieces[1].z: the finish must lie beyond the stop point (z 90)"},
        BadEnd{"FinishBeforeTheStopPoint",
               {{{"type", "finish"}, {"z", 80}}, {{"type", "stopPoint"}, {"z", 90}}},
               "pieces[0].type: the finish comes after the stop point"},
        BadEnd{"CrowdWithinTheFirstContacts",
               {{{"type", "crowd"}, {"z", 6}, {"color", "Pink"}},
                {{"type", "stopPoint"}, {"z", 90}},
                {{"type", "finish"}, {"z", 100}}},
               "pieces[0].z: lies within the player's reach in its first 0.2 s, before its "
               "contacts count: a crowd piece must start at z 9.1 or beyond"},
        BadEnd{"SpinningBarReachingBackToTheStart",
               {{{"type", "spinning"}, {"z", 12}, {"length", 10}},
                {{"type", "stopPoint"}, {"z", 90}},
                {{"type", "finish"}, {"z", 100}}},
               "pieces[0].z: lies within the player's reach in its first 0.2 s"},
        BadEnd{"TooManyObjects", CrowdsOf200(60),
               "pieces[50]: the pieces up to this one make 20400 objects; a level may have at "
               "most 20000"}));

TEST(LevelFileTest, PiecesWithoutTriggersMayLieAtTheStart) {
  nlohmann::json json = SmallLevel();
  // Put at the front to keep the track order: -40, 2, then the crowd at 20. With "deadly" off, the
  // rotator may stand at z 2, where a crowd could not.
  json["pieces"].insert(json["pieces"].begin(),
                        {{{"type", "water"}, {"z", -40}, {"x", 30}},
                         {{"type", "rotator"}, {"z", 2}, {"deadly", false}}});
  EXPECT_NO_THROW(ParseLevel(json, "x.json"));
}

TEST(LevelFileTest, TheSecondCameraSwitchedOffBeforeTheStopPointIsFine) {
  nlohmann::json json = SmallLevel();
  // Index 3 is the stop point's place, so the cameras go in between the diamonds at 50 and the
  // stop point at 90. The second one undoes the first before the fight.
  json["pieces"].insert(
      json["pieces"].begin() + 3,
      {{{"type", "camera"}, {"z", 60}}, {{"type", "camera"}, {"z", 70}, {"switchOn", false}}});
  EXPECT_NO_THROW(ParseLevel(json, "x.json"));
}

}  // namespace
}  // namespace thumparo

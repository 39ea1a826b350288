// The tags the game's rules dispatch on, exactly as the scenes carry them (case-sensitive). The
// level builder sets them, and the contact rules, the ladder's cubes and the run tools compare
// against them, all through these names, so no tag string is written twice. The engine's own
// tags ("Untagged", "MainCamera") belong to the platform layer, which never needs this table.
#pragma once

namespace thumparo::tags {

inline constexpr char kEnemy[] = "Enemy";            // a crowd member
inline constexpr char kColorPoint[] = "ColorPoint";  // a colour gate
inline constexpr char kDiamond[] = "Diamond";
inline constexpr char kBrick[] = "brick";  // a brick wall's trigger
inline constexpr char kObstacles[] = "Obstacles";
inline constexpr char kLava[] = "Lava";
inline constexpr char kButton[] = "Button";  // a floor button that opens its gate
inline constexpr char kCam[] = "Cam";        // a camera switch
inline constexpr char kStopPoint[] = "StopPoint";
inline constexpr char kFinish[] = "Finish";
inline constexpr char kBoss[] = "Boss";

}  // namespace thumparo::tags

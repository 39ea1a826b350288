// The three crowd colours by name, exactly as the rules compare them (case-sensitive): crowd
// members, gates and the player carry one, level files and the level generator write one. Every
// user names them through these constants.
#pragma once

#include <array>
#include <string_view>

namespace thumparo::colours {

inline constexpr char kGreen[] = "Green";
inline constexpr char kPink[] = "Pink";
inline constexpr char kYellow[] = "Yellow";
// In the order the level files' errors list them.
inline constexpr std::array<std::string_view, 3> kAll = {kGreen, kPink, kYellow};

}  // namespace thumparo::colours

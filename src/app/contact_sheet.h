// A contact sheet of the levels: every level scene there is ("1", "2", … in a row, as the scene
// list holds them), each played by the bot from fresh saved progress that stands at that level
// until the runner is about half way to the fight, drawn in a hidden window of --window size,
// shrunk four times and laid out ten to a row on a dark ground, written as one PNG. Sound stays
// off; the run reports are not printed. The debug log goes to `err`.
//
// Returns 0 with one line naming the file, or 1 with one line saying what failed (no window,
// a level that does not start, a file that cannot be written).
#pragma once

#include <filesystem>
#include <ostream>

#include "app/headless_runner.h"

namespace thumparo {

int MakeContactSheet(const RunSetup& setup, const std::filesystem::path& file, std::ostream& out,
                     std::ostream& err);

}  // namespace thumparo

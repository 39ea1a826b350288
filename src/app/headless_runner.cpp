#include "app/headless_runner.h"

#include <iomanip>

#include "app/game_session.h"

namespace thumparo {

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr int64_t kDefaultFrames = 600;
}  // namespace

int RunHeadless(const RunSetup& setup, std::ostream& out, std::ostream& err) {
  const AppOptions& options = setup.options;
  std::string error;
  const std::unique_ptr<Engine> running = StartGame(setup, out, err, error);
  if (!running) {
    err << "thumparo: " << error << "\n";
    return 1;
  }
  Engine& engine = *running;

  const int64_t frames = options.frames.value_or(kDefaultFrames);
  for (int64_t frame = 0; frame < frames; ++frame) engine.Step(kFrame);

  out << "headless: " << frames << " frames of scene \"" << engine.ActiveSceneName() << "\", "
      << std::fixed << std::setprecision(2) << engine.GetTime().time << " s of game time\n";
  return 0;
}

}  // namespace thumparo

/*
 * Pictures each level in turn and joins the pictures into one PNG. For each level a throwaway
 * preferences file is written first, then an engine is started on it and stepped until the runner
 * is part way along, and one frame is drawn, read back and shrunk. One hidden window and its
 * renderers serve all the levels, while each level has an engine of its own. A level that cannot
 * start ends the whole job, but one that stalls is pictured where it stands. Builds without the
 * front end only report that and fail.
 */
#include "app/contact_sheet.h"

#ifdef THUMPARO_HAS_FRONTEND

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/bot/level_survey.h"
#include "app/game_session.h"
#include "content/game_scenes.h"
#include "foundation/pref_keys.h"
#include "frontend/gl/frame_capture.h"
#include "frontend/scene/scene_renderer.h"
#include "frontend/sdl_video.h"
#include "frontend/ui/ui_renderer.h"
#include "frontend/window.h"
#include "level/player_manager.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/prefs/preferences_store.h"

namespace thumparo {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kShrink = 4;
constexpr int kColumns = 10;
constexpr int kGap = 6;
constexpr uint8_t kGround[4] = {24, 26, 38, 255};
// 5400 steps of 1/60 s, so a level gets 90 seconds of game time before it is given up on.
constexpr int kMostFrames = 90 * 60;
// Where along the way to the fight a level is pictured.
constexpr float kMidRun = 0.45f;

// Members are destroyed in reverse order, so both renderers go before the window that holds their
// GL context.
struct Drawing {
  std::unique_ptr<Window> window;
  SceneRenderer scene;
  UiRenderer ui;
};

// Saved progress that has reached `level`, so the display reads "Level <level>".
bool PrepareProgress(const std::filesystem::path& path, int level, std::ostream& err) {
  // The store lives only for this call, so it is closed before the game opens the same file.
  Log log;
  log.AddSink([&err](const LogLine& line) { err << line.text << "\n"; });
  PreferencesStore store(log, path);
  store.SetInt(keys::kLevelNumber.name, level);
  return store.Flush();
}

// Plays the level until the runner is part way to the stop point; false if it never got there.
bool PlayToMidRun(Engine& engine) {
  float stopZ = 0;
  for (int frame = 0; frame < kMostFrames; ++frame) {
    engine.Step(kFrame);
    // Zero means the stop point has not been found yet, so the survey is repeated each frame until
    // it turns up, then never again. With its near face at z 200, the run ends once the player
    // reaches z 90.
    if (stopZ <= 0) {
      const LevelSurvey survey = LevelSurvey::Of(engine);
      if (survey.stopPoint) stopZ = WorldBounds(*survey.stopPoint).min.z;
    }
    const Ref<PlayerManager>& player = PlayerManager::instance;
    if (stopZ > 0 && player && player->GetTransform().Position().z >= kMidRun * stopZ) return true;
  }
  return false;
}

// How many level scenes "1", "2", … follow on in the scene list.
int LevelCount(const RunSetup& setup) {
  // Counting stops at the first gap: scenes "1", "2" and "4" give 2.
  const SceneList scenes = GameScenes({setup.assetsDir});
  int count = 0;
  const auto has = [&scenes](const std::string& name) {
    return std::any_of(scenes.begin(), scenes.end(),
                       [&name](const SceneEntry& scene) { return scene.name == name; });
  };
  while (has(std::to_string(count + 1))) ++count;
  return count;
}

// Copies row by row, four bytes a pixel, cutting off what passes the right or bottom edge. `left`
// and `top` must not be negative, and `left` must not exceed the sheet's width.
void Paste(FramePixels& sheet, const FramePixels& tile, int left, int top) {
  for (int y = 0; y < tile.height && top + y < sheet.height; ++y)
    std::copy_n(
        tile.At(0, y), static_cast<size_t>(std::min(tile.width, sheet.width - left)) * 4,
        sheet.rgba.begin() + ((static_cast<std::ptrdiff_t>(top) + y) * sheet.width + left) * 4);
}

}  // namespace

int MakeContactSheet(const RunSetup& setup, const std::filesystem::path& file, std::ostream& out,
                     std::ostream& err) {
  const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  // The offscreen driver is asked for only when there is no display and the user has not picked a
  // driver.
  SdlVideo video(!driverChosen && !display);
  if (!video.Ok()) {
    err << "thumparo: contact sheet: " << video.Error() << "\n";
    return 1;
  }
  // Declared after `video`, so the window and renderers are gone before SDL shuts down.
  Drawing drawing;
  WindowOptions windowOptions;
  windowOptions.width = setup.options.windowWidth;
  windowOptions.height = setup.options.windowHeight;
  windowOptions.hidden = true;
  windowOptions.vsync = false;
  windowOptions.resizable = false;
  std::string error;
  drawing.window = Window::Open(windowOptions, error);
  if (!drawing.window || !drawing.scene.Initialize(error) || !drawing.ui.Initialize(error)) {
    err << "thumparo: contact sheet: " << error << "\n";
    return 1;
  }
  std::error_code ignored;
  // The process id keeps two sheets made at the same time out of each other's saved progress.
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path(ignored) /
      ("thumparo-contact-sheet-" + std::to_string(static_cast<long>(getpid())));
  std::filesystem::create_directories(scratch, ignored);

  std::vector<FramePixels> tiles;
  const int levels = LevelCount(setup);
  for (int level = 1; level <= levels; ++level) {
    RunSetup run = setup;
    run.options.scene = std::to_string(level);
    run.options.autoplay = true;
    run.options.prefsPath = scratch / (std::to_string(level) + ".db");
    // Takes the run report, which is then dropped. It is declared before the engine so that it
    // outlives it.
    std::ostringstream report;
    std::unique_ptr<Engine> engine;
    if (PrepareProgress(*run.options.prefsPath, level, err))
      engine = StartGame(run, report, err, error);
    else
      error = "cannot save progress at " + run.options.prefsPath->string();
    if (!engine) {
      std::filesystem::remove_all(scratch, ignored);
      err << "thumparo: contact sheet: level " << level << ": " << error << "\n";
      return 1;
    }
    engine->SetScreenSize(drawing.window->Width(), drawing.window->Height());
    if (!PlayToMidRun(*engine))
      err << "thumparo: contact sheet: level " << level
          << " never got half way; pictured as it is\n";
    drawing.scene.Render(*engine, drawing.window->Width(), drawing.window->Height());
    drawing.ui.Render(*engine, drawing.window->Width(), drawing.window->Height());
    // The pixels must be read before the swap, after which the back buffer's contents are no
    // longer defined.
    tiles.push_back(
        ShrinkPicture(ReadFramePixels(drawing.window->Width(), drawing.window->Height()), kShrink));
    drawing.window->Swap();
    engine.reset();
  }
  std::filesystem::remove_all(scratch, ignored);
  if (tiles.empty()) {
    err << "thumparo: contact sheet: there are no level scenes\n";
    return 1;
  }

  // Fewer than ten tiles make a narrower sheet, not empty columns. The row count rounds up: 23
  // tiles give 10 columns and (23 + 9) / 10 = 3 rows. The check above keeps `columns` from being
  // zero.
  const int columns = std::min(kColumns, static_cast<int>(tiles.size()));
  const int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
  // The first tile's size stands for all, as they come from the same fixed-size window.
  const int tileWidth = tiles[0].width, tileHeight = tiles[0].height;
  FramePixels sheet;
  // One gap leads and one follows each tile, so ten tiles 160 wide need 6 + 10 * 166 = 1666
  // pixels.
  sheet.width = kGap + columns * (tileWidth + kGap);
  sheet.height = kGap + rows * (tileHeight + kGap);
  sheet.rgba.resize(static_cast<size_t>(sheet.width) * sheet.height * 4);
  for (size_t i = 0; i < sheet.rgba.size(); ++i) sheet.rgba[i] = kGround[i % 4];
  for (size_t i = 0; i < tiles.size(); ++i) {
    // Tiles fill row by row: with ten columns, index 12 lands in column 2 of row 1.
    const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    Paste(sheet, tiles[i], kGap + column * (tileWidth + kGap), kGap + row * (tileHeight + kGap));
  }
  if (!WritePng(sheet, file, error, PngPacking::Small)) {
    err << "thumparo: " << error << "\n";
    return 1;
  }
  out << "contact sheet: " << tiles.size() << " levels written to " << file.string() << "\n";
  return 0;
}

}  // namespace thumparo

#else

namespace thumparo {

// Keeps the same signature, so callers need no build check of their own.
int MakeContactSheet(const RunSetup&, const std::filesystem::path&, std::ostream&,
                     std::ostream& err) {
  err << "thumparo: contact sheet: this build has no desktop front end\n";
  return 1;
}

}  // namespace thumparo

#endif

#include "app/desktop_runner.h"

#ifdef THUMPARO_HAS_FRONTEND

#include <SDL2/SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "app/game_session.h"
#include "app/host.h"
#include "app/player_notice.h"
#include "app/run_log.h"
#include "app/script/script_session.h"
#include "app/window_frontend.h"
#include "frontend/audio_device.h"
#include "frontend/gl/frame_capture.h"
#include "frontend/gl/gl_program.h"
#include "frontend/input_feeder.h"
#include "frontend/sdl_video.h"
#include "frontend/url_opener.h"
#include "frontend/window.h"
#include "platform/audio/audio_system.h"
#include "platform/bridge/platform_services.h"
#include "platform/core/engine.h"
#include "platform/prefs/preferences_store.h"

namespace thumparo {

namespace {

constexpr double kPictureFrame = 1.0 / 60.0;
constexpr double kLongestFrame = 0.1;  // a longer pause (a drag of the window) plays as this
constexpr double kFrameWithoutVsync = 1.0 / 60.0;

bool HasDisplay() {
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

bool ShowsOnScreen(const char* videoDriver) {
  const std::string driver = videoDriver ? videoDriver : "";
  return driver != "offscreen" && driver != "dummy" && driver != "evdev";
}

// A picture being written: the PNG is packed on its own thread while the engine and the window
// shut down.
struct PendingPicture {
  std::future<std::string> written;  // empty when the file was written, else why not
  std::string message;               // the line that says it was written
  bool flushed = false;              // the preferences were stored

  int Finish(std::ostream& out, std::ostream& err) {
    if (const std::string problem = written.get(); !problem.empty()) {
      err << "thumparo: " << problem << "\n";
      return 1;
    }
    out << message;
    return flushed ? 0 : 1;
  }
};

PendingPicture TakePicture(const RunSetup& setup, Frontend& frontend, Engine& engine) {
  const int64_t frames = std::max<int64_t>(1, setup.options.frames.value_or(1));
  frontend.FitScreen(engine);
  for (int64_t frame = 0; frame < frames; ++frame) {
    if (frame == frames - 1) engine.SetRenderHook([&] { frontend.Draw(engine); });
    engine.Step(kPictureFrame);
  }
  engine.SetRenderHook(nullptr);
  PendingPicture picture;
  const std::filesystem::path file = *setup.options.screenshotFile;
  picture.written = std::async(host::Beside(), [file, pixels = frontend.window->ReadScreen()] {
    std::string error;
    return WritePng(pixels, file, error) ? std::string() : error;
  });
  picture.message = "screenshot: frame " + std::to_string(frames) + " of scene \"" +
                    engine.ActiveSceneName() + "\" written to " + file.string() + "\n";
  picture.flushed = engine.GetPrefs().FlushBeforeExit();
  return picture;
}

void StartSound(Engine& engine, std::ostream& err) {
  std::string soundProblem;
  if (std::unique_ptr<AudioSink> sink = OpenSdlAudioSink(soundProblem))
    engine.GetAudio().SetOutput(std::make_unique<AheadAudioOutput>(std::move(sink)));
  else
    err << "thumparo: " << soundProblem << "; playing without sound\n";
}

// Without vsync the loop would spin: give the time back up to a 60 Hz frame. Unseen (the
// offscreen driver) there is nothing to pace. Returns the seconds given back.
double PaceFrame(Uint64 frameStart, double ticksPerSecond) {
  if (SDL_GL_GetSwapInterval() != 0 || !ShowsOnScreen(SDL_GetCurrentVideoDriver())) return 0;
  const double spent =
      static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
  if (spent >= kFrameWithoutVsync) return 0;
  SDL_Delay(static_cast<Uint32>((kFrameWithoutVsync - spent) * 1000.0));
  return static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond - spent;
}

// Programs built during the run are kept in the user's cache folder, and no longer once it ends.
struct ProgramsKept {
  ProgramsKept() { KeepProgramsIn(DefaultProgramFolder()); }
  ~ProgramsKept() { KeepProgramsIn({}); }
  ProgramsKept(const ProgramsKept&) = delete;
  ProgramsKept& operator=(const ProgramsKept&) = delete;
};

// What a game in the window owns, let go of in this order (the engine before the window and its
// GL context) when the run ends. In a browser tab it outlives RunDesktop: the frames own it.
struct WindowGame {
  std::unique_ptr<RunLog> runLog;  // goes last: the engine writes to it
  std::unique_ptr<SdlVideo> video;
  std::unique_ptr<Frontend> frontend;
  std::unique_ptr<ProgramsKept> programsKept;
  std::unique_ptr<ScriptSession> script;
  std::unique_ptr<Engine> engine;
  FrameClock clock;
  bool frameStats = false;  // the clock's line is printed at the end
  int status = 0;

  ~WindowGame() {
    engine.reset();
    script.reset();
    programsKept.reset();
    frontend.reset();
    video.reset();
  }
};

// Sound on, and each frame drawn from the engine's render hook.
void StartPlaying(WindowGame& game, std::ostream& err) {
  StartSound(*game.engine, err);
  game.engine->SetRenderHook(
      [frontend = game.frontend.get(), engine = game.engine.get()] { frontend->Draw(*engine); });
}

void PrintFrameStats(const WindowGame& game, std::ostream& out) {
  if (game.frameStats) out << game.clock.stats.Line();
}

// The frames of a game in the window; the last one flushes the preferences.
void Play(const std::shared_ptr<WindowGame>& game, std::ostream& out, std::ostream& err) {
  StartPlaying(*game, err);
  auto input = std::make_shared<InputFeeder>(*game->engine);
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  const std::string savedIn = game->engine->GetPrefs().Path().parent_path().string();
  Uint64 last = SDL_GetPerformanceCounter();
  const auto frame = [game, input, ticksPerSecond, savedIn, last]() mutable {
    Frontend& frontend = *game->frontend;
    Engine& engine = *game->engine;
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(frontend.window->Handle(), &windowWidth, &windowHeight);
    input->SetWindowSize(windowWidth, windowHeight);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT ||
          (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
        return false;
      } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
        if (!event.key.repeat) frontend.window->ToggleFullscreen();
      } else {
        input->Handle(event);
      }
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed =
        std::min(static_cast<double>(now - last) / ticksPerSecond, kLongestFrame);
    last = now;
    game->clock.Tick(now, ticksPerSecond, frontend);
    frontend.FitScreen(engine);
    engine.Step(elapsed);
    frontend.window->Swap();
    host::KeepSaved(savedIn,
                    [&engine](const std::string& why) { engine.GetPrefs().ReportNotKept(why); });
    if (engine.GetPlatform().QuitRequested()) return false;  // the game asked to close
    game->clock.paused = PaceFrame(now, ticksPerSecond);
    return true;
  };
  host::RunFrames(frame, [game, savedIn, &out] {
    Engine& engine = *game->engine;
    engine.SetRenderHook(nullptr);
    PrintFrameStats(*game, out);
    game->status = engine.GetPrefs().FlushBeforeExit() ? 0 : 1;
    host::KeepSaved(savedIn, [](const std::string&) {});
  });
}

// --- A script in the window ------------------------------------------------------------------

// A script plays in the window as it does headless, a fixed 1/60 s a frame, so a person can
// watch it: the mouse, touches and keys are left out (F11 still toggles full screen), and
// closing the window (or the game asking to close) before the last line ends the script as
// failed. A screenshot line saves the frame it drew.
void PlayScript(const std::shared_ptr<WindowGame>& game, std::ostream& out, std::ostream& err) {
  StartPlaying(*game, err);
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  const auto frame = [game, ticksPerSecond] {
    Frontend& frontend = *game->frontend;
    Engine& engine = *game->engine;
    ScriptRunner& runner = game->script->Runner();
    if (!runner.BeforeFrame()) return false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT ||
          (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
        runner.Stop("the window was closed");
      else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat)
        frontend.window->ToggleFullscreen();
    }
    if (runner.Failed()) return false;
    const Uint64 now = SDL_GetPerformanceCounter();
    game->clock.Tick(now, ticksPerSecond, frontend);
    engine.Step(kPictureFrame);
    runner.AfterFrame();  // before the frame is shown: a screenshot reads it
    frontend.window->Swap();
    game->clock.paused = PaceFrame(now, ticksPerSecond);
    return true;
  };
  host::RunFrames(frame, [game, &out, &err] {
    game->engine->SetRenderHook(nullptr);
    PrintFrameStats(*game, out);
    game->status = game->script->Finish(*game->engine, out, err);
  });
}

// The window brings threads of its own: the game's start, the GL driver's (a score of them on a
// software renderer), the picture's packers. A heap for each thread of them costs a mapping to
// make and pages to take down again, for the little most of them allocate; two heaps serve them.
void ShareHeaps() {
#ifdef __GLIBC__
  mallopt(M_ARENA_MAX, 2);
#endif
}

}  // namespace

DesktopRun RunDesktop(const RunSetup& setup, std::ostream& out, std::ostream& err) {
  ShareHeaps();
  const AppOptions& options = setup.options;
  const bool picture = options.screenshotFile.has_value();
  DesktopRun run;
  const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
  if (!picture && !driverChosen && !HasDisplay()) {
    run.reason = "DISPLAY and WAYLAND_DISPLAY are not set";
    return run;
  }
  // A picture needs no screen: without a display, SDL's offscreen driver makes one.
  auto owned = std::make_shared<WindowGame>();
  owned->video = std::make_unique<SdlVideo>(picture && !driverChosen && !HasDisplay());
  if (!owned->video->Ok()) {
    run.reason = owned->video->Error();
    return run;
  }
  // A script may be drawn unseen too (SDL_VIDEODRIVER=offscreen) for its screenshots.
  if (!picture && !options.scriptFile && !ShowsOnScreen(SDL_GetCurrentVideoDriver())) {
    run.reason =
        std::string("SDL's \"") + SDL_GetCurrentVideoDriver() + "\" video driver shows nothing";
    return run;
  }
  // A played window run keeps the game's debug log in a file of the player's state folder.
  const bool scripted = options.scriptFile.has_value();
  RunSetup played = setup;
  std::unique_ptr<RunLog>& runLog = owned->runLog;  // outlives the engine, which writes to it
  if (!picture && !scripted) {
    std::string problem;
    if ((runLog = RunLog::Open(DefaultLogPath(), problem)))
      played.logSink = runLog->Sink(err);
    else
      err << "thumparo: the game's log stays in the terminal: " << problem << "\n";
  }
  owned->frontend = std::make_unique<Frontend>();
  Frontend& frontend = *owned->frontend;
  frontend.scaler = ScalerFor(options, !picture && !scripted);
  owned->frameStats = options.frameStats && !picture;
  // The game starts while the window opens and the shaders compile, and makes the first frame's
  // pictures and texts: none of that needs the window. A script starts after the window, which
  // its screenshot lines write through.
  struct StartedGame {
    std::unique_ptr<Engine> engine;
    std::string error;
  };
  std::future<StartedGame> game;  // after the frontend: it is joined before the frontend goes
  if (!scripted)
    game = std::async(host::Beside(), [&played, &out, &err, &ui = frontend.ui] {
      StartedGame started;
      started.engine = StartGame(played, out, err, started.error);
      if (started.engine) {
        const int width = played.options.windowWidth, height = played.options.windowHeight;
        started.engine->SetScreenSize(width, height);
        ui.Prepare(*started.engine, width, height);
      }
      return started;
    });
  // Every way out below waits for the game first: it writes to `out` and `err`, and holds the UI
  // renderer until it is done.
  const auto gameStarted = [&game] {
    if (game.valid()) game.wait();
  };
  WindowOptions windowOptions;
  windowOptions.width = options.windowWidth;
  windowOptions.height = options.windowHeight;
  windowOptions.hidden = picture;
  windowOptions.vsync = !picture;
  frontend.window = Window::Open(windowOptions, run.reason);
  if (!frontend.window) return run;
  run.windowOpened = true;
  if (options.fullscreen && !picture) frontend.window->ToggleFullscreen();

  // The programs linked in an earlier run are taken as they are: no shader compiler to start.
  owned->programsKept = std::make_unique<ProgramsKept>();
  std::string error;
  const bool sceneReady = frontend.scene.Initialize(error);
  gameStarted();
  if (!sceneReady || !frontend.ui.Initialize(error)) {
    err << "thumparo: " << error << "\n";
    run.status = 1;
    return run;
  }
  std::unique_ptr<ScriptSession>& script = owned->script;  // before the engine: it writes to it
  std::unique_ptr<Engine>& engine = owned->engine;
  if (scripted) {
    std::string problems;
    script = ScriptSession::Load(*options.scriptFile, out, problems);
    err << problems;
    if (script)
      engine = script->Start(setup, err, [&frontend](const auto& file, std::string& why) {
        return frontend.window->SaveScreenshot(file, why);
      });
    if (!engine) {
      run.status = 1;
      return run;
    }
  } else {
    // The engine passes to this thread here (engine.h); the worker has let go of it.
    StartedGame started = game.get();  // a bad level file's exception comes out here
    engine = std::move(started.engine);
    if (!engine) {
      err << "thumparo: " << started.error << "\n";
      run.status = 1;
      return run;
    }
    PlayerNotice::Show(*engine);  // the terminal has the store's lines; the player sees them here
    engine->GetPlatform().SetUrlOpener(OpenInBrowser);
  }
  if (picture) {
    PendingPicture shot = TakePicture(setup, frontend, *engine);
    // The engine and the window (its GL context) shut down side by side while the picture is
    // written; neither needs the other.
    std::thread closing([doomed = std::move(engine)]() mutable { doomed.reset(); });
    owned->frontend.reset();
    closing.join();
    run.status = shot.Finish(out, err);
    return run;
  }
  // On the desktop the run is over when these return; in a browser tab the page plays it on.
  if (script)
    PlayScript(owned, out, err);
  else
    Play(owned, out, err);
  run.status = owned->status;
  return run;
}

}  // namespace thumparo

#else

namespace thumparo {

DesktopRun RunDesktop(const RunSetup& setup, std::ostream& out, std::ostream& err) {
  (void)setup;
  (void)out;
  (void)err;
  return {false, 0, "this build has no desktop front end"};
}

}  // namespace thumparo

#endif

// A helper process of the render bench, for what only a whole process can show: start-up time
// and peak memory. Three modes, all on SDL's offscreen driver unless SDL_VIDEODRIVER says
// otherwise:
//
//   thumparo_window_probe bare            a bare SDL2 + OpenGL 3.3 window that clears, swaps
//                                         once and quits: the floor of any start-up
//   thumparo_window_probe crowd N FRAMES  the small test scene with N crowd figures, drawn
//                                         FRAMES times in a 540 x 960 window
//   thumparo_window_probe peak PROGRAM ARGS...
//                                         runs PROGRAM to its end and prints its peak instead;
//                                         exits 0 when PROGRAM did. The bench cannot read a
//                                         child's peak itself: a child it spawns starts in its
//                                         memory, and the kernel keeps that peak across the
//                                         exec; this process, with no window open, is small
//
// Each prints "peak_rss_kb K" (the process's own high-water mark) and exits 0; a failure prints one
// line to stderr and exits 1.
#include <SDL2/SDL.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "frontend/gl/gl.h"
#include "frontend/render_gl_context.h"
#include "frontend/render_test_scene.h"
#include "frontend/scene/scene_renderer.h"

extern char** environ;

namespace {

// The high-water mark of this program's own memory. Not getrusage(): a child made by
// posix_spawn shares its parent's memory until exec, and ru_maxrss keeps the parent's peak.
void PrintPeak() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  long peak = 0;
  char line[256];
  while (status && std::fgets(line, sizeof line, status))
    if (std::sscanf(line, "VmHWM: %ld kB", &peak) == 1) break;
  if (status) std::fclose(status);
  std::printf("peak_rss_kb %ld\n", peak);
}

int Bare() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "probe: SDL video: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow("probe", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        540, 960, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "probe: no GL window: %s\n", SDL_GetError());
    return 1;
  }
  glClearColor(0.3f, 0.6f, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SDL_GL_SwapWindow(window);
  glFinish();
  PrintPeak();
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

int Crowd(int figures, int frames) {
  thumparo::testing::GlTestContext gl(540, 960);
  if (!gl.window()) {
    std::fprintf(stderr, "probe: no GL window: %s\n", gl.why().c_str());
    return 1;
  }
  thumparo::Engine engine(
      thumparo::EngineOptions{.scenes = {{"Crowd",
                                          [figures](thumparo::Engine& e) {
                                            thumparo::testing::BuildRenderTestScene(e, figures);
                                          }}},
                              .screenWidth = 540,
                              .screenHeight = 960});
  engine.LoadSceneNow("Crowd");
  thumparo::SceneRenderer renderer;
  std::string error;
  if (!renderer.Initialize(error)) {
    std::fprintf(stderr, "probe: %s\n", error.c_str());
    return 1;
  }
  for (int i = 0; i < frames; ++i) {
    engine.Step(1.0 / 60.0);
    renderer.Render(engine, 540, 960);
    gl.window()->Swap();
    // As a screen would: the next frame starts once this one is shown.
    glFinish();
  }
  PrintPeak();
  return 0;
}

int Peak(char** program) {
  pid_t child = 0;
  if (posix_spawn(&child, program[0], nullptr, nullptr, program, environ) != 0) {
    std::fprintf(stderr, "probe: cannot start %s\n", program[0]);
    return 1;
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return 1;
  std::fflush(stdout);
  std::printf("peak_rss_kb %ld\n", usage.ru_maxrss);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "bare" && argc == 2) return Bare();
  if (mode == "crowd" && argc == 4) return Crowd(std::atoi(argv[2]), std::atoi(argv[3]));
  if (mode == "peak" && argc >= 3) return Peak(argv + 2);
  std::fprintf(stderr,
               "usage: thumparo_window_probe bare | crowd FIGURES FRAMES | peak PROGRAM ARGS...\n");
  return 2;
}

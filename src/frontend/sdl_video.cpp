/*
 * Starts SDL's video subsystem, keeps SDL's reason if that fails, and shuts down only what it
 * started.
 */
#include "frontend/sdl_video.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace thumparo {

SdlVideo::SdlVideo(bool preferOffscreen) {
  // Has to come before SDL starts, which is when it reads the variable.
  if (preferOffscreen) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = std::string("SDL video could not start: ") + SDL_GetError();
    return;
  }
  ok_ = true;
}

SdlVideo::~SdlVideo() {
  if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace thumparo

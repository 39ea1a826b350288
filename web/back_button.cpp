// The browser's Back button is a phone's back key: the page calls thumparo_back() when the player
// goes back in the tab's history, and the game reads it as the desktop's Esc, from the window's
// own events (a press and its release, read as one press in the next frame).
#include <SDL.h>
#include <emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE void thumparo_back() {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = SDLK_AC_BACK;
  event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  SDL_PushEvent(&event);
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  SDL_PushEvent(&event);
}

/*
 * Hands a link to SDL_OpenURL and turns a failure into a message, after looking through the PATH
 * folders for xdg-open where the platform needs it.
 */
#include "frontend/url_opener.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace thumparo {

namespace {

#if defined(__unix__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
// Android and Emscripten define __unix__ too, so they are ruled out by name.
constexpr bool kNeedsXdgOpen = true;
#else
constexpr bool kNeedsXdgOpen = false;
#endif

bool OnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "";
  while (!folders.empty()) {
    const size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    // Without a further colon the rest becomes empty, which ends the loop after the last folder.
    folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    if (folder.empty()) continue;
    const std::string candidate = std::string(folder) + "/" + std::string(program);
    if (access(candidate.c_str(), X_OK) == 0) return true;
  }
  return false;
}

}  // namespace

bool OpenInBrowser(const std::string& url, std::string& problem) {
  if (kNeedsXdgOpen && !OnPath("xdg-open")) {
    problem = "no xdg-open on the PATH to hand it to a browser";
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    problem = SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace thumparo

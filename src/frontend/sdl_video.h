// Scoped SDL video start-up for tools and tests: SDL_Init(SDL_INIT_VIDEO) on construction,
// SDL_QuitSubSystem on destruction. Ok() says whether it worked; Error() says why not.
#pragma once

#include <string>

namespace thumparo {

class SdlVideo {
 public:
  // With `preferOffscreen`, picks SDL's offscreen driver unless SDL_VIDEODRIVER is already set,
  // so pictures can be made without a display.
  explicit SdlVideo(bool preferOffscreen = false);
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }

 private:
  bool ok_ = false;
  std::string error_;
};

}  // namespace thumparo

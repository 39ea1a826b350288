// A hidden window with a GL context on SDL's offscreen driver, for tests that draw. Tests call
// Skipped() first: where no context can be made they skip, saying why.
#pragma once

#include <memory>
#include <string>

#include "frontend/sdl_video.h"
#include "frontend/window.h"

namespace thumparo::testing {

class GlTestContext {
 public:
  GlTestContext(int width = 540, int height = 960) : video_(true) {
    if (!video_.Ok()) {
      why_ = video_.Error();
      return;
    }
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.vsync = false;
    options.resizable = false;
    window_ = Window::Open(options, why_);
  }
  ~GlTestContext() { window_.reset(); }

  Window* window() const { return window_.get(); }
  const std::string& why() const { return why_; }

 private:
  SdlVideo video_;
  std::string why_;
  std::unique_ptr<Window> window_;
};

}  // namespace thumparo::testing

#define THUMPARO_SKIP_WITHOUT_GL(context) \
  if (!(context).window()) GTEST_SKIP() << "no OpenGL 3.3 context here (" << (context).why() << ")"

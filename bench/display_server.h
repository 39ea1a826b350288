// A real X display for the window benches: SDL's offscreen driver keeps frames a screen would have
// shown and taken, so what a window costs in memory is only honest against a display server.
//
// `THUMPARO_BENCH_DISPLAY` names one to use as it is (":79"); otherwise an Xvfb of the bench's own
// is started on a display number nobody holds and ended, by its pid, when this object goes. When
// neither is to be had, `Ready()` is false and `Why()` says why (no Xvfb installed, or it would not
// start); nothing is left running either way. Its screen is `screen` ("WxH"), big enough for the
// windows shown on it: X clips what lies past the screen's edge, and a window that is only
// partly shown costs less to show than a player's.
#pragma once

#include <sys/types.h>

#include <string>

namespace thumparo::bench {

class DisplayServer {
 public:
  explicit DisplayServer(std::string screen = "1280x1024");
  ~DisplayServer();
  DisplayServer(const DisplayServer&) = delete;
  DisplayServer& operator=(const DisplayServer&) = delete;

  bool Ready() const { return !display_.empty(); }
  const std::string& Display() const { return display_; }  // ":N"
  const std::string& Why() const { return why_; }
  bool Started() const { return pid_ > 0; }  // an Xvfb of our own, not a given display

 private:
  bool Start(const std::string& xvfb, int number);

  std::string screen_, display_, why_;
  pid_t pid_ = 0;
};

}  // namespace thumparo::bench

// The scale the 3D scene is drawn at against the window, chosen from how long the frames take so
// that they hold their budget on a screen whose drawing is bound by the pixels it fills (a weak
// phone, a software renderer). Pure logic: frame times in seconds go in, one a frame, drawn at
// Scale(); the scale for the next frame comes out. No GL, no clock of its own.
//
// The scales are whole steps (`step`) from `lowest` (never below a half) to `highest`. The frames
// are judged `window` at a time by their median, so one slow frame moves nothing; a frame longer
// than `hitch` (a level's load, a drag of the window) says nothing about drawing and is left out,
// as is the first frame after a change. Too slow (the median over `slowAbove` of the budget): down
// at once to the scale the pixels predict will fit, at least one step. Fast enough that the next
// step up is predicted to stay under `fastBelow` of the budget (as if the whole frame grew with the
// pixels, so the guess errs on the slow side): up one step. A step up that then proves too slow
// goes back to the scale it came from and is not tried again for `holdAfterFailedStep` frames, so
// the picture does not pump between two scales. A fixed scaler keeps its scale whatever it is told.
#pragma once

#include <array>

namespace thumparo {

struct ResolutionScalerOptions {
  double budget = 1.0 / 60.0;  // seconds a frame may take
  float lowest = 0.5f;
  float highest = 1.0f;
  float step = 0.05f;
  int window = 12;  // frames judged together, 1 to kLongestWindow
  double slowAbove = 1.05;
  double fastBelow = 0.9;
  double hitch = 0.25;  // seconds
  int holdAfterFailedStep = 300;
};

class ResolutionScaler {
 public:
  static constexpr int kLongestWindow = 64;

  // Adjusting, starting at `highest`. Options out of range are brought into it (`lowest` to at
  // least a half, `highest` to at most 1 and not under `lowest`, `window` to 1..kLongestWindow).
  explicit ResolutionScaler(const ResolutionScalerOptions& options = {});
  // Always `scale` (brought within a half and 1).
  static ResolutionScaler Fixed(float scale);

  // The time of the frame just drawn at Scale(). True when Scale() changed for the next one.
  bool AddFrame(double seconds);
  float Scale() const;
  bool Adjusting() const { return adjusting_; }

 private:
  int StepsFor(float scale) const;
  void Change(int steps);

  ResolutionScalerOptions options_;
  bool adjusting_ = true;
  int lowestSteps_ = 0, highestSteps_ = 0, steps_ = 0;
  float fixedScale_ = 1;
  std::array<double, kLongestWindow> times_{};
  int measured_ = 0;
  bool skipNext_ = false;
  int steppedUpFrom_ = -1;  // the steps before the last step up, until it is judged
  int ceiling_ = 0;         // steps not to climb to while `holding_` counts down
  int holding_ = 0;
};

// The size of a `width` x `height` window's scene drawn at `scale`: each side rounded to the
// nearest pixel, at least one.
struct ScaledSize {
  int width = 0;
  int height = 0;
};
ScaledSize ScaleSize(int width, int height, float scale);

}  // namespace thumparo

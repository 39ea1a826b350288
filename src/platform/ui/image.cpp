/*
 * Clamps the stored fill, testing for NaN before Clamp01 sees it.
 */
#include "platform/ui/image.h"

#include <cmath>

namespace thumparo {

void Image::SetFillAmount(float amount) {
  fillAmount_ = std::isnan(amount) ? 0.0f : Clamp01(amount);
}

}  // namespace thumparo

#include "science/match_window.h"

#include <cmath>
#include <numbers>

namespace tolvar {

float MatchWindow::WidthInD(float lineD) const {
  const double s = static_cast<double>(lamda) / (2.0 * static_cast<double>(lineD));
  if (!(s > 0 && s < 1)) return d;
  const double cotTheta = std::sqrt(1 - s * s) / s;
  return static_cast<float>(static_cast<double>(lineD) * cotTheta * static_cast<double>(twoTheta) * std::numbers::pi / 360.0);
}

}  // namespace tolvar

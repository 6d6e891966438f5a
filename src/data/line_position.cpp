/*
 * Converts between d-spacing and Bragg angle in radians by lamda = 2 d sin(theta), and tells which
 * values are usable. ThetaFromTyped applies this to a typed position in one of four units,
 * RecomputeTheta to the stored lines of whole slots.
 */
#include "data/line_position.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/session_state.h"

namespace tolvar {

namespace {

// The largest stored Bragg angle: a right angle as a float.
constexpr float MaxTheta = 1.57079637f;

constexpr PositionUnitText kUnitTexts[] = {
    {"    1- Theta.", "No.    Theta         Intensity"},
    {"    2- 2*Theta.", "No.    2*Theta       Intensity"},
    {"    3- Sin Sequare(Theta).", "No.  Sin Seq.(Theta)  Intensity"},
    {"    4- d-spacing.", "No.    d-spacing     Intensity"},
};

float ArcSine(float s) { return ArcSinCos(s, 0).a; }

}  // namespace

// Uses asin(s) = 2 atan(s / (1 + sqrt(1 - s * s))): s = 0.5 gives 2 atan(0.268) = 0.5236. An
// argument beyond 1 in size gives NaN.
ArcSinCosResult ArcSinCos(float s, float c) {
  double ds = s;
  double dc = c;
  double a = 2 * std::atan(ds / (1 + std::sqrt(1 - ds * ds)));
  double b = HalfPiApprox - 2 * std::atan(dc / (1 + std::sqrt(1 - dc * dc)));
  return {static_cast<float>(a), static_cast<float>(b)};
}

float SineFromD(float lamda, float d) { return static_cast<float>(lamda / (d * 2.0)); }

bool IsDiffractionSine(float s) { return s >= 0 && s <= 1; }

float ThetaFromD(float lamda, float d) { return ArcSine(SineFromD(lamda, d)); }

float DFromTheta(float lamda, float theta) {
  return static_cast<float>(lamda / (std::sin(static_cast<double>(theta)) * 2));
}

// With no angle to give, the sine itself is returned instead of NaN: lamda 1.5 and d 0.5 give 1.5.
float ThetaOrSineFromD(float lamda, float d) {
  float s = SineFromD(lamda, d);
  return IsDiffractionSine(s) ? ArcSine(s) : s;
}

bool IsDiffractionLine(float theta, float d) {
  return theta > 0 && theta <= MaxTheta && std::isfinite(d) && d > 0;
}

bool IsUsableWavelength(double lamda) {
  // isnormal is asked of the float, since a tiny positive double such as 1e-50 becomes zero there.
  return lamda > 0 && lamda <= std::numeric_limits<float>::max() && std::isnormal(static_cast<float>(lamda));
}

int PositionUnitCode(int unit) { return unit >= 2 && unit <= 4 ? unit : 1; }

TypedPosition ThetaFromTyped(int unit, float value, float lamda) {
  TypedPosition p;
  switch (PositionUnitCode(unit)) {
    case 1:
      p.theta = static_cast<float>(static_cast<double>(value) * DegToRad);
      p.d = DFromTheta(lamda, p.theta);
      break;
    case 2:
      p.theta = static_cast<float>(value / 2.0 * DegToRad);
      p.d = DFromTheta(lamda, p.theta);
      break;
    case 3:
      // sqrt of a negative value is NaN, which the check below refuses.
      p.theta = ArcSine(static_cast<float>(std::sqrt(static_cast<double>(value))));
      p.d = DFromTheta(lamda, p.theta);
      break;
    case 4:
      p.d = value;
      p.theta = ArcSine(SineFromD(lamda, value));
      break;
  }
  // A d below lamda / 2 has a NaN theta by now and fails here, because comparisons with NaN are
  // false.
  p.ok = IsDiffractionLine(p.theta, p.d);
  return p;
}

const PositionUnitText& PositionUnitTexts(int unit) { return kUnitTexts[PositionUnitCode(unit) - 1]; }

void RecomputeTheta(SessionState& st, int firstSlot, int lastSlot, float newLamda) {
  for (int k = std::max(firstSlot, 0); k <= std::min(lastSlot, SlotCount); ++k) {
    PatternSlot& slot = st.Slot(k);
    if (newLamda != 0) slot.Lamda = newLamda;
    // A slot without stored lines gives n = -1, and its count is then left as it was.
    int n = std::min(slot.Count(), static_cast<int>(slot.lines.size()) - 1);
    int kept = 0;
    for (int i = 1; i <= n; ++i) {
      PatternLine line = slot.Line(i);
      float s = SineFromD(slot.Lamda, line.d);
      if (!IsDiffractionSine(s)) continue;
      line.theta = ArcSine(s);
      // kept never exceeds i, so closing the gaps in place overwrites no line still to be read.
      slot.Line(++kept) = line;
    }
    if (n >= 0) slot.count = static_cast<float>(kept);
  }
}

}  // namespace tolvar

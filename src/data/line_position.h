// Line positions: the Bragg angle and the d-spacing of a line, tied by the wavelength, and the
// four units in which positions are typed.
#pragma once

#include <string_view>

namespace tolvar {

struct SessionState;

// The angle constants of the program, each the 32-bit float nearest its exact value, except
// HalfPiApprox, which is 1.5708 as typed (not pi / 2).
inline constexpr float DegToRad = 0.01745329238f;   // pi / 180
inline constexpr float RadToDeg = 57.29578018f;     // 180 / pi
inline constexpr float Pi = 3.14159274f;            // pi
inline constexpr float HalfPiApprox = 1.5708f;      // 1.57079995

struct ArcSinCosResult {
  float a;  // arc sine of s, radians
  float b;  // arc cosine of c, radians
};

// Both arcs through the arc tangent; each is meaningful for an argument in 0..1 only (outside it
// the result is NaN or beyond a right angle). Callers that need one of them pass any value for
// the other and ignore it.
ArcSinCosResult ArcSinCos(float s, float c);

// The sine of the Bragg angle of a line at d: lamda / (2 d).
float SineFromD(float lamda, float d);
// True when the sine belongs to a diffraction line (0 to 1); false for NaN.
bool IsDiffractionSine(float s);

// theta = arcsin(lamda / (2 d)); NaN when d < lamda / 2.
float ThetaFromD(float lamda, float d);
// d = lamda / (2 sin theta); infinite for theta 0.
float DFromTheta(float lamda, float theta);
// The angle of a standard's line read from a data base: the arc sine when the sine is in 0..1,
// otherwise the sine itself is kept in place of the angle.
float ThetaOrSineFromD(float lamda, float d);

// A typed line position converted to the stored form. `ok` is false when the value cannot be a
// diffraction line (an angle of 0 or below or beyond a right angle, a sine squared outside
// (0, 1], a d-spacing of 0 or below or under lamda / 2, or a wavelength that gives no positive
// d); the entry screen refuses such a value and asks again.
struct TypedPosition {
  bool ok = false;
  float theta = 0;
  float d = 0;
};

// Whether a wavelength can give every line its positions: above 0 and a normal float, so that
// lamda / 2d and lamda / (2 sin theta) stay finite and nonzero for the lines of a pattern (a
// denormal such as 1E-45 passes "above 0" but gives no line a position).
bool IsUsableWavelength(double lamda);

// Whether an angle and its d-spacing belong to a diffraction line: theta above 0 and at most a
// right angle (two-theta up to 180 degrees), d finite and above 0. The rule every typed position
// is held to.
bool IsDiffractionLine(float theta, float d);

// Units of typed positions: 1 theta in degrees, 2 two-theta in degrees, 3 sin squared theta,
// 4 d-spacing in angstrom; any other code is 1.
int PositionUnitCode(int unit);
TypedPosition ThetaFromTyped(int unit, float value, float lamda);

// The menu line and the entry-table header of a unit (codes other than 2, 3, 4 give unit 1).
struct PositionUnitText {
  std::string_view menu;
  std::string_view header;
};
const PositionUnitText& PositionUnitTexts(int unit);

// Gives every slot from `firstSlot` to `lastSlot` the wavelength `newLamda` (0 keeps each slot's
// own) and recomputes the angles of its lines. Lines that cannot diffract at the wavelength
// (d below lamda / 2) are removed and the lines after them move up.
void RecomputeTheta(SessionState& st, int firstSlot, int lastSlot, float newLamda);

}  // namespace tolvar

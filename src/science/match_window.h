// The d-error window of the line match: how far apart in d a sample line and a standard line may
// be and still pair. Either one width in d at every d (the program's rule), or one width in 2theta,
// which follows how a measured scan's positions scatter: a diffractometer's position errors (zero
// shift, specimen displacement, the peak search's fit) are fractions of a degree 2theta at any
// angle, so in d they shrink with d.
#pragma once

namespace tolvar {

struct MatchWindow {
  float d = 0.025f;       // angstrom: the window when `twoTheta` is 0
  float twoTheta = 0;     // degrees: above 0, the window is this width in 2theta
  float lamda = 0;        // angstrom: the sample's wavelength, for `twoTheta`

  MatchWindow() = default;
  MatchWindow(float dWindow) : d(dWindow) {}  // NOLINT: a plain window in d
  MatchWindow(float dWindow, float twoThetaWindow, float wavelength)
      : d(dWindow), twoTheta(twoThetaWindow), lamda(wavelength) {}

  // The window in d at a line of that d: `d` itself for the d rule; otherwise
  // d cot(theta) x half the 2theta width in radians, falling back to `d` where theta cannot be had.
  float At(float lineD) const {
    if (!(twoTheta > 0)) return d;
    return WidthInD(lineD);
  }

 private:
  float WidthInD(float lineD) const;
};

}  // namespace tolvar
